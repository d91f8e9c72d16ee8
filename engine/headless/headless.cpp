/*
 * Advances a world in fixed headless frames; the loops differ in which clock, if any, ends them.
 */
#include "engine/headless/headless.h"

#include "engine/world.h"

namespace engine {

void StepFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(HeadlessBackend::kFrame);
}

void RunFor(World& world, double seconds) {
    // The slack keeps rounding in summed frames from adding an extra step.
    const double end = world.time().time + seconds - 1e-9;
    do world.Step(HeadlessBackend::kFrame);
    while (world.time().time < end && world.time().timeScale > 0);
}

bool RunUntil(World& world, const std::function<bool()>& done, double maxSeconds) {
    const double end = world.time().unscaledTime + maxSeconds;
    while (!done()) {
        // Tested after done(), so success on the last frame counts.
        if (world.time().unscaledTime >= end) return false;
        world.Step(HeadlessBackend::kFrame);
    }
    return true;
}

}  // namespace engine
