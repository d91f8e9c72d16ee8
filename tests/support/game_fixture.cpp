/*
 * Drives the real game without a window, so that a test can bring a level, set its pieces, let
 * time pass and read the colours back. A level text must be set before its level starts, and
 * pieces can be replaced only once it has started; StartPictureLevel does these steps in that
 * order. A bad board is reported as a failure of the running test.
 */
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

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

// A refused selection returns at once, without the wait of up to 10 s.
bool GameFixture::StartLevel(int n) {
    return game_.SelectLevel(n) && game_.WaitForPlay(10);
}

std::string GameFixture::OpenLevelText(const char* limit) {
    std::string text =
        "MODE 0\nSIZE 9/9\nLIMIT " + std::string(limit) + "\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
    for (int r = 0; r < kPictureSize; ++r) {
        for (int c = 0; c < kPictureSize; ++c) text += c ? " 10" : "10";
        text += "\n";
    }
    return text;
}

bool GameFixture::StartPictureLevel(const std::vector<std::string>& picture, const char* limit) {
    constexpr int n = kPictureSize;
    SetLevelText(1, OpenLevelText(limit));
    if (!StartLevel(1)) return false;
    std::vector<std::string> rows;
    for (int r = 0; r < n; ++r) {
        // A row the picture lacks becomes an empty stream, so all its reads fail and give
        // background. Rows or tokens past the ninth are ignored.
        std::istringstream in(r < static_cast<int>(picture.size()) ? picture[r] : "");
        std::string row;
        for (int c = 0; c < n; ++c) {
            std::string token;
            // The colour depends on the parity of c + r: cell (0,0) gets 3, its right and lower
            // neighbours get 4.
            if (!(in >> token) || token == ".") token = std::to_string(3 + (c + r) % 2);
            // This must follow the background step; the other way round, a "-" turned into "."
            // would be filled with a piece.
            if (token == "-") token = ".";
            row += (c ? " " : "") + token;
        }
        rows.push_back(row);
    }
    std::string error;
    if (!ReplaceBoard(lm(), rows, error)) {
        ADD_FAILURE() << "board: " << error;
        return false;
    }
    // Special pieces on a real board have played their appear animation.
    for (Item* p : lm().AllItems())
        if (p->currentType != ItemsTypes::NONE) p->appeared = true;
    return true;
}

// Tokens go to ReplaceBoard as they are, so "." is not background here as it is in a picture.
// ADD_FAILURE does not stop the test.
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
            // Empty cells are -1 and would otherwise count as a line of equal values.
            if (v < 0 || v >= kPieceColors) continue;
            // The bounds test comes first, so `at` is never called past the edge: with 9 columns
            // the last start is x = 6.
            if (x + 2 < cols && at(x + 1, y) == v && at(x + 2, y) == v) return true;
            if (y + 2 < rows && at(x, y + 1) == v && at(x, y + 2) == v) return true;
        }
    return false;
}

}  // namespace gemfall::testing
