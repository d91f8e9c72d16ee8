/*
 * Loads the real game scene into a world of its own and drives it by stepping frames. SelectLevel
 * starts a level, then WaitForPlay runs until input is open.
 */
#include "app/scenes/headless_game.h"

#include "app/scenes/scenes.h"
#include "engine/headless/headless.h"
#include "engine/prefs.h"
#include "game/level_manager.h"
#include "localisation/localisation.h"

namespace gemfall::app {

// The scope needs a constructed world, so `world_` must stay declared before `scope_` in the
// class.
HeadlessGame::HeadlessGame(uint64_t seed, TraceSink trace, bool drawing) : scope_(world_) {
    world_.drawing = drawing;
    world_.random().Seed(seed);
    // A separate generator with its own derived seed, so cosmetic draws do not shift the main
    // random sequence.
    world_.cosmetic().Seed(seed ^ 0x5eed5eedull);
    if (trace) world_.trace().SetSink(std::move(trace));
    // What a previous game on this thread left behind.
    LevelManager::Events() = GameStateEvents{};
    Localisation::Reset();
    RegisterScenes(world_);
    world_.LoadSceneNow(kGameScene);
    engine::StepFrames(world_, 2);  // the controller starts and shows the map
    level_ = LevelManager::THIS();
}

bool HeadlessGame::SelectLevel(int n) {
    // Stored first because the calls below take no level number.
    world_.prefs().SetInt("OpenLevel", n);
    level_->MenuPlayEvent();
    level_->LoadLevel();
    if (!level_->levelLoaded) return false;
    level_->SetGameStatus(GameState::PrepareGame);
    return true;
}

bool HeadlessGame::WaitForPlay(double maxSeconds) {
    return engine::RunUntil(
        world_, [&] { return level_->gameStatus() == GameState::Playing && !level_->dragBlocked; },
        maxSeconds);
}

}  // namespace gemfall::app
