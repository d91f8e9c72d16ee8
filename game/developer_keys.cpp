// The controller's per-frame keys: developer shortcuts (present in every build; a phone without a
// keyboard never sends them) and the back key.
#include <fstream>
#include <sstream>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/level_map.h"
#include "game/square.h"
#include "player/init_script.h"
#include "ui/animation_manager.h"

namespace gemfall {

using engine::Key;

namespace {
// The board snapshot of F2/F3 sits beside the preference file (the working folder without one).
std::string SnapshotPath(engine::World& world) {
    const std::string& prefs = world.prefs().filePath();
    const size_t slash = prefs.rfind('/');
    return slash == std::string::npos ? "levelstate.txt"
                                      : prefs.substr(0, slash + 1) + "levelstate.txt";
}

// The snapshot holds 99 entries, or one per cell on a larger board.
size_t SnapshotSize(const LevelManager& lm) {
    return std::max<size_t>(99, static_cast<size_t>(lm.maxCols * lm.maxRows));
}

// The input reports presses only: a key is released when it was held last frame and is not now.
bool KeyReleased(const engine::Input& in, Key key, bool& wasHeld) {
    const bool held = in.GetKey(key);
    const bool released = wasHeld && !held;
    wasHeld = held;
    return released;
}

// Key U: one star on every level but the last, so the whole map opens. The levels are the
// children of "Levels"; a scene without that object counts the map's level markers.
void StoreOneStarOnEveryLevel(LevelManager& lm) {
    engine::log::Info("11");
    engine::World& w = lm.world();
    size_t levels = 0;
    if (engine::GameObject* holder = w.Find("Levels"))
        levels = holder->childCount();
    else if (LevelMap* map = LevelMap::Current() ? LevelMap::Current() : lm.levelMap)
        levels = map->LevelNumbers().size();
    InitScript* wallet = InitScript::Instance();
    for (int level = 1; level < static_cast<int>(levels); ++level) {
        if (wallet)
            wallet->SaveLevelStarsCount(level, 1);
        else
            w.prefs().SetInt(InitScript::GetLevelKey(level), 1);
    }
}
}  // namespace

void LevelManager::HandleDeveloperKeys() {
    engine::Input& in = world().input();
    thread_local bool uHeld = false;
    // Asked every frame: with no key going down and U neither held now nor before, none of the
    // keys can act. The keys are read out of line, so that such a frame costs a few loads.
    if (!in.AnyKeyDown() && !uHeld && !in.GetKey(Key::U)) return;
    const auto readKeys = [&]() __attribute__((noinline)) {
        if (KeyReleased(in, Key::U, uHeld)) StoreOneStarOnEveryLevel(*this);
        if (!in.AnyKeyDown()) return;
        if (in.GetKeyDown(Key::Space) && noMatches) noMatches();
        if (in.GetKeyDown(Key::W)) SetGameStatus(GameState::PreWinAnimations);
        if (in.GetKeyDown(Key::L)) Limit = 1;
        if (in.GetKeyDown(Key::F2)) SaveBoardColors();
        if (in.GetKeyDown(Key::F3)) LoadBoardColors();
    };
    readKeys();
}

void LevelManager::HandleBackKey() {
    if (!world().input().GetKeyDown(engine::kBackKey)) return;
    // A popup that closes on the back key takes the press first, whichever updates first.
    AnimationManager::HandleBackKey(world());
    bool& closedByEscape = AnimationManager::PopupClosedByEscape();
    if (GameStatus == GameState::Playing) {
        ShowPopup("CanvasGlobal", "MenuPause");
    } else if (GameStatus == GameState::Map && !closedByEscape) {
        world().LoadScene(1);
    } else if (closedByEscape) {
        closedByEscape = false;
    }
}

void LevelManager::SaveBoardColors() {
    engine::log::Info("Saving items...");
    std::vector<int> colors(SnapshotSize(*this), 0);
    for (int row = 0; row < maxRows; ++row)
        for (int col = 0; col < maxCols; ++col)
            if (Square* s = GetSquare(col, row); s && s->item)
                colors[row * maxCols + col] = s->item->color();
    std::ostringstream line;
    for (int c : colors) line << c << ' ';
    const std::string path = SnapshotPath(world());
    std::ofstream out(path);
    out << line.str() << '\n';
    if (!out) engine::log::Error("could not write " + path);
}

void LevelManager::LoadBoardColors() {
    engine::log::Info("load items...");
    const std::string path = SnapshotPath(world());
    std::ifstream in(path);
    if (!in) {
        engine::log::Error("could not read " + path);
        return;
    }
    std::vector<int> colors;
    std::string token;
    while (in >> token && colors.size() < SnapshotSize(*this)) {
        try {
            size_t used = 0;
            const int v = std::stoi(token, &used);
            if (used != token.size()) throw std::invalid_argument(token);
            colors.push_back(v);
        } catch (const std::exception&) {
            engine::log::Error(path + ": \"" + token + "\" is not a number");
            return;
        }
    }
    for (int row = 0; row < maxRows; ++row)
        for (int col = 0; col < maxCols; ++col) {
            const size_t i = static_cast<size_t>(row * maxCols + col);
            if (i >= colors.size() || colors[i] < 0) continue;
            if (Square* s = GetSquare(col, row); s && s->item) s->item->SetColor(colors[i]);
        }
}

}  // namespace gemfall
