// Filling the board with pieces and recolouring until no ready-made line of three is left.
#include "engine/log.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

void LevelManager::ReGenLevel() {
    itemsHided.clear();
    SetDragBlocked(true);
    if (GameStatus != GameState::Playing) DestroyItems(GameStatus == GameState::RegenLevel);
    Events().OnLevelLoaded.Raise();
    StartRoutine(RegenMatches(false));
    Events().OnLevelLoaded.Raise();
}

engine::Routine LevelManager::RegenMatches(bool onlyFallingPieces) {
    if (GameStatus == GameState::RegenLevel) co_await engine::WaitSeconds(0.5);
    if (!onlyFallingPieces)
        GenerateNewItems(false);
    else
        onlyFalling = true;
    co_await engine::NextFixedStep();
    // With one or two colours some lines cannot be avoided; give up after many rounds rather
    // than hang the game.
    constexpr int kMaxRounds = 1000;
    int rounds = 0;
    for (; rounds < kMaxRounds; ++rounds) {
        auto& groups = GetMatches(FindSeparating::NONE, 3);
        if (groups.empty()) break;
        const auto copy = groups;
        for (const auto& group : copy)
            for (size_t k = 0; k < group.size(); ++k)
                group[k]->GenColor(group[k]->color() + static_cast<int>(k), false);
    }
    if (rounds == kMaxRounds)
        engine::log::Warning("level " + std::to_string(currentLevel) +
                             ": lines remain after recolouring (too few colours?)");
    co_await engine::NextFixedStep();
    if (setPreBoosts) setPreBoosts();
    if (!onlyFallingPieces) SetDragBlocked(false);
    onlyFalling = false;
    if (GameStatus == GameState::RegenLevel) SetGameStatus(GameState::Playing);
}

}  // namespace gemfall
