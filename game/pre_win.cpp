// The pre-win phase: the moves left become striped pieces that fire one by one, then the result
// is stored and the win popup follows.
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "player/init_script.h"
#include "ui/sound_base.h"

namespace gemfall {

using engine::WaitSeconds;

namespace {
// Does nothing when the canvas or the named child is not found, so the sequence still runs without
// it.
void ShowUnderCanvas(engine::World& w, const char* name, bool show) {
    if (engine::GameObject* canvas = w.Find("Canvas"))
        if (engine::GameObject* o = canvas->Find(name)) o->SetActive(show);
}
}  // namespace

engine::Routine LevelManager::PreWinAnimationsCor() {
    if (InitScript* wallet = InitScript::Instance(); wallet && !wallet->losingLifeEveryGame)
        wallet->AddLife(1);
    ShowUnderCanvas(world(), "CompleteLabel", true);
    co_await WaitSeconds(1);

    // A level limited by moves asks for one piece per move left, so 12 moves ask for 12; a timed
    // level asks for 8.
    const int n = limitType == LIMIT::MOVES ? Limit : 8;
    // Held as references because the loop below waits between pieces; one that has gone by its
    // turn yields null and is skipped, though its move is still deducted.
    std::vector<engine::Ref<Item>> chosen;
    for (Item* p : GetRandomItems(n)) chosen.emplace_back(p);
    for (auto& ref : chosen) {
        if (limitType == LIMIT::MOVES) --Limit;
        if (Item* p = ref.get()) {
            p->SetNextType(world().random().Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED
                                                             : ItemsTypes::HORIZONTAL_STRIPPED);
            p->ChangeType();
        }
        co_await WaitSeconds(0.5);
    }
    co_await WaitSeconds(0.3);

    // Searched afresh on each pass, since firing one piece can change the board. It accepts any
    // type but NONE, not just the stripes made above.
    auto firstSpecial = [this]() -> Item* {
        for (Item* p : AllItems())
            if (p->currentType != ItemsTypes::NONE && !p->destroying) return p;
        return nullptr;
    };
    while (GameStatus != GameState::Win) {
        Item* special = firstSpecial();
        if (!special) break;
        special->DestroyItem(false, false);
        // Must be set before FallingDown starts: the pass ends by waiting for this flag to clear,
        // which keeps the next piece from firing early.
        dragBlocked = true;
        co_await WaitSeconds(0.1);
        StartRoutine(FallingDown());
        co_await WaitSeconds(1);
        while (dragBlocked) co_await engine::NextFixedStep();
    }

    co_await WaitSeconds(1);
    while (turnRunning || HasMatches(FindSeparating::NONE, 3)) co_await WaitSeconds(0.2);

    ShowUnderCanvas(world(), "CompleteLabel", false);
    if (!SoundBase::Clips().complete.empty()) SoundBase::Play(SoundBase::Clips().complete[0]);
    ShowUnderCanvas(world(), "PreCompleteBanner", true);
    co_await WaitSeconds(3);
    ShowUnderCanvas(world(), "PreCompleteBanner", false);

    // Stars and score are compared separately and replaced only by a higher value: with 3 stars
    // stored, a result of 2 leaves 3. Win is set last, after both are stored.
    engine::Prefs& prefs = world().prefs();
    const std::string starsKey = LevelStarsKey(currentLevel);
    if (stars > prefs.GetInt(starsKey)) prefs.SetInt(starsKey, stars);
    const std::string scoreKey = "Score" + std::to_string(currentLevel);
    if (Score() > prefs.GetInt(scoreKey)) prefs.SetInt(scoreKey, Score());
    if (saveUserProgress) saveUserProgress();
    SetGameStatus(GameState::Win);
}

}  // namespace gemfall
