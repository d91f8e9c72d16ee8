// The reshuffle of a board without moves: a banner says so, the plain pieces go quietly and the
// board is filled again (ReGenLevel, then the fill); special pieces and ingredients stay.
#include "engine/world.h"
#include "game/level_manager.h"
#include "ui/sound_base.h"

namespace gemfall {

namespace {
constexpr const char* kLevelCanvas = "Canvas";
constexpr const char* kNoMovesBanner = "NoMoreMatches";
}  // namespace

void LevelManager::NoMatches() {
    StartRoutine(NoMatchesCor());
}

engine::Routine LevelManager::NoMatchesCor() {
    if (GameStatus != GameState::Playing) co_return;
    SoundBase::Play(SoundBase::Clips().noMatch);
    engine::GameObject* canvas = world().Find(kLevelCanvas);
    const engine::Ref<engine::GameObject> banner(canvas ? canvas->Find(kNoMovesBanner) : nullptr);
    if (banner) banner->SetActive(true);
    // Stored without an entry action: input stays as it is until ReGenLevel locks it, and the
    // fill's return to Playing starts the next search.
    GameStatus = GameState::RegenLevel;
    engine::Trace::Line(world().trace(), world().time().time, "state")
        .Str("state", Name(GameStatus));
    co_await engine::WaitSeconds(1);
    // A level left meanwhile (developer keys) has no board to refill.
    if (GameStatus == GameState::RegenLevel) {
        ReGenLevel();
        co_await engine::WaitUntil([this] { return GameStatus != GameState::RegenLevel; });
    }
    if (banner) banner->SetActive(false);
}

}  // namespace gemfall
