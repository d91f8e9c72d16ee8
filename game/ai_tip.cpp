// The hint display: a second after the search found a move, its three pieces play "tip", and a
// new search begins, so the hint repeats about every two seconds while the player waits. A move
// made in the meantime, or a hinted piece gone, ends the display without playing.
#include <memory>

#include "engine/animator.h"
#include "engine/world.h"
#include "game/ai.h"
#include "game/item.h"
#include "game/level_manager.h"

namespace gemfall {

namespace {

constexpr const char* kTip = "tip";

// Counts a running display for as long as its routine lives, however it ends.
class RunningDisplay {
public:
    explicit RunningDisplay(int& count) : count_(count) { ++count_; }
    ~RunningDisplay() { --count_; }
    RunningDisplay(const RunningDisplay&) = delete;
    RunningDisplay& operator=(const RunningDisplay&) = delete;

private:
    int& count_;
};

}  // namespace

void AI::showTip(const std::vector<engine::Ref<Item>>& items) {
    StartRoutine(showTipCor(items));
}

engine::Routine AI::showTipCor(std::vector<engine::Ref<Item>> items) {
    gotTip = true;
    const RunningDisplay running(corCount);
    if (corCount > 1) co_return;  // one display at a time; the one running goes on
    const LevelManager* lm = LevelManager::THIS();
    if (!lm || (lm->DragBlocked() && !allowShowTip)) co_return;
    tipID = lm->moveID;
    co_await engine::WaitSeconds(1);
    lm = LevelManager::THIS();
    if (!lm || (lm->DragBlocked() && !allowShowTip && tipID != lm->moveID)) co_return;
    for (const engine::Ref<Item>& piece : items)
        if (!piece) co_return;
    for (const engine::Ref<Item>& piece : items)
        if (piece->anim) piece->anim->SetTrigger(kTip);
    ++tipsPlayed;
    co_await engine::NextFrame();
    StartRoutine(CheckPossibleCombines());
}

void AddTipAnimation(engine::AnimatorController& controller) {
    using engine::Channel;
    if (controller.states.count(kTip)) return;
    // Two quick swells with a little wiggle: it catches the eye and ends where it began.
    auto clip = std::make_shared<engine::Clip>();
    clip->name = kTip;
    clip->length = 0.6f;
    for (Channel axis : {Channel::ScaleX, Channel::ScaleY})
        clip->curves.push_back(engine::MakeCurve(
            axis, {{0, 0}, {0.15f, 0.08f}, {0.3f, 0}, {0.45f, 0.08f}, {0.6f, 0}}, true));
    clip->curves.push_back(
        engine::MakeCurve(Channel::Rotation,
                          {{0, 0}, {0.1f, 8}, {0.2f, -8}, {0.3f, 6}, {0.4f, -6}, {0.5f, 0}}, true));
    controller.AddState(clip);
    const engine::Condition onTip{engine::Condition::Trigger, kTip, 1};
    for (const char* from : {"idle", "stop"})
        controller.transitions.push_back({from, kTip, {onTip}, false});
    controller.transitions.push_back({kTip, "idle", {}, true});
}

}  // namespace gemfall
