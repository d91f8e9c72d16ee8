#include "ui/tutorial_manager.h"

#include "engine/sprite.h"
#include "game/ai.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

namespace {

bool OnFirstLevel() {
    LevelManager* lm = LevelManager::THIS();
    return lm && lm->currentLevel == 1;
}

// True when the hint finder holds a move on the board as it is now (a move found on an earlier
// level names pieces that are gone).
bool HasLiveMove() {
    AI* ai = AI::THIS();
    if (!ai || !ai->GetCombine()) return false;
    for (const engine::Ref<Item>& piece : *ai->GetCombine())
        if (piece) return true;
    return false;
}

}  // namespace

void TutorialManager::OnEnable() {
    GameStateEvents& events = LevelManager::Events();
    loadedId_ = events.OnLevelLoaded.Add([this] { CheckNewTarget(); });
    startPlayId_ = events.OnStartPlay.Add([this] { DisableTutorial(); });
    // Leaving the level untaught: the overlay must not stay up over the next level's board.
    mapId_ = events.OnMapState.Add([this] {
        if (tutorial) tutorial->SetActive(false);
    });
}

void TutorialManager::OnDisable() {
    GameStateEvents& events = LevelManager::Events();
    events.OnLevelLoaded.Remove(loadedId_);
    events.OnStartPlay.Remove(startPlayId_);
    events.OnMapState.Remove(mapId_);
    loadedId_ = startPlayId_ = mapId_ = 0;
}

void TutorialManager::CheckNewTarget() {
    if (OnFirstLevel() && !showed) StartRoutine(WaitForMove());
}

engine::Routine TutorialManager::WaitForMove() {
    co_await engine::WaitUntil(HasLiveMove);
    if (!HasLiveMove()) co_return;
    items = *AI::THIS()->GetCombine();
    if (OnFirstLevel() && !showed) ShowStarsTutorial();
}

void TutorialManager::ShowStarsTutorial() {
    if (tutorial) tutorial->SetActive(true);
    ChangeLayerNum(kShownOrder);
}

void TutorialManager::DisableTutorial() {
    if (showed || !OnFirstLevel()) return;
    ChangeLayerNum(kRestOrder);
    if (tutorial) tutorial->SetActive(false);
    showed = true;
}

void TutorialManager::ChangeLayerNum(int num) {
    for (const engine::Ref<Item>& ref : items) {
        Item* piece = ref.get();
        if (!piece) continue;  // destroyed since the move was found
        if (Square* cell = piece->square.get(); cell && cell->sprite)
            cell->sprite->sortingOrder = num;
        if (piece->sprRenderer) piece->sprRenderer->sortingOrder = num + kPieceAboveCell;
    }
}

}  // namespace gemfall
