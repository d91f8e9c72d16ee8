// The idle breathing: a piece that has appeared squashes and stretches slowly until it is
// destroyed. A look only: it draws from the cosmetic generator and runs only when drawn.
#include "engine/animator.h"
#include "engine/world.h"
#include "game/item.h"

namespace gemfall {

namespace {
constexpr float kBreathDepth = 0.05f;  // how far the width shrinks below the resting scale
constexpr float kSlowest = 0.02f;      // scale units per second
constexpr float kFastest = 0.07f;
}  // namespace

void Item::SetAppeared() {
    appeared = true;
    StartIdleAnim();
    if (currentType == ItemsTypes::PACKAGE && anim) anim->SetBool("package_idle", true);
}

void Item::StartIdleAnim() {
    // One breathing per piece: a package that appears again keeps the one it has.
    if (world().drawing && !breathing.Running()) breathing = StartRoutine(AnimIdleStart());
}

engine::Routine Item::AnimIdleStart() {
    const float low = xScale - kBreathDepth;
    const float high = xScale;
    const float speed = world().cosmetic().Range(kSlowest, kFastest);
    bool shrinking = true;
    while (!destroying) {
        const float d = static_cast<float>(world().time().fixedDeltaTime) * speed;
        if (shrinking) {
            if (xScale > low) {
                xScale -= d;
                yScale += d;
            } else {
                shrinking = false;
            }
        } else {
            if (xScale < high) {
                xScale += d;
                yScale -= d;
            } else {
                shrinking = true;
            }
        }
        gameObject().localScale = engine::Vec3(xScale, yScale, 1);
        co_await engine::NextFixedStep();
    }
}

}  // namespace gemfall
