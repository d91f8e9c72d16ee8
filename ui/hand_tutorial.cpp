/*
 * Moves the hand in an endless routine started each time the object is enabled. Each lap reads the
 * hint from AI afresh, then slides by elapsed game time from the piece to its neighbour along
 * vDirection, both shifted by the same offset.
 */
#include "ui/hand_tutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "game/ai.h"
#include "game/item.h"

namespace gemfall {

using engine::Vec3;

void HandTutorial::PrepareAnimateHand() {
    StartRoutine(AnimateHand());
}

engine::Routine HandTutorial::AnimateHand() {
    for (;;) {
        AI* ai = AI::THIS();
        if (ai && ai->tipItem) gameObject().SetPosition(ai->tipItem->gameObject().position());
        const Vec3 offset(0.5f, -1, 0);
        const Vec3 here = gameObject().position();
        const Vec3 dir = ai ? ai->vDirection : Vec3();
        const Vec3 start(here.x + offset.x, here.y + offset.y, 0);
        const Vec3 end(here.x + dir.x + offset.x, here.y + dir.y + offset.y, 0);
        const float distance = std::hypot(end.x - start.x, end.y - start.y);
        const double startTime = world().time().time;
        float fraction = 0;
        for (;;) {
            if (fraction < 1 && distance > 0) {
                // Dividing by the distance keeps the speed constant: at 1 unit per second, a path
                // of 2 units is at 0.5 after one second.
                fraction =
                    static_cast<float>((world().time().time - startTime) * kSpeed) / distance;
                gameObject().SetPosition(engine::Lerp(start, end, std::clamp(fraction, 0.f, 1.f)));
                co_await engine::NextFixedStep();
            } else {
                // This wait also covers a zero distance, where the outer loop would otherwise spin
                // forever without yielding.
                co_await engine::NextFixedStep();
                break;
            }
        }
    }
}

}  // namespace gemfall
