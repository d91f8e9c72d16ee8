#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include "engine/headless/headless.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "game/board_setup.h"
#include "game/item.h"
#include "game/square.h"

namespace gemfall::testing {

GameFixture::GameFixture(uint64_t seed) : game_(seed) {}

GameFixture::~GameFixture() = default;

void GameFixture::SetLevelText(int n, const std::string& text) {
    world().resources().Override("Levels/" + std::to_string(n), text);
}

bool GameFixture::StartLevel(int n) {
    return game_.SelectLevel(n) && game_.WaitForPlay(10);
}

void GameFixture::SetBoard(const std::vector<std::string>& rows) {
    std::string error;
    if (!ReplaceBoard(lm(), rows, error)) ADD_FAILURE() << "board: " << error;
}

void GameFixture::Frames(int n) {
    engine::StepFrames(world(), n);
}
void GameFixture::Seconds(double s) {
    engine::RunFor(world(), s);
}

std::vector<int> GameFixture::Colors() {
    std::vector<int> out;
    for (Item* it : lm().GetItems()) out.push_back(it ? it->color() : -1);
    return out;
}

bool GameFixture::HasLineOfThree() {
    const int cols = lm().maxCols, rows = lm().maxRows;
    const auto c = Colors();
    auto at = [&](int x, int y) { return c[y * cols + x]; };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const int v = at(x, y);
            if (v < 0 || v >= kPieceColors) continue;
            if (x + 2 < cols && at(x + 1, y) == v && at(x + 2, y) == v) return true;
            if (y + 2 < rows && at(x, y + 1) == v && at(x, y + 2) == v) return true;
        }
    return false;
}

}  // namespace gemfall::testing
