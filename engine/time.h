#pragma once
// The clocks of one world. `time` is scaled game time since the world started.
#include "engine/routine.h"

namespace engine {

struct Time : Clock {
    static constexpr double kFixedDelta = 0.02;
    double deltaTime = 0;          // scaled seconds of this frame
    double unscaledDeltaTime = 0;  // real (or virtual) seconds of this frame
    double unscaledTime = 0;
    double fixedDeltaTime = kFixedDelta;
    double fixedTime = 0;  // scaled time of the last fixed step
    double timeScale = 1;
    double fixedAccumulator = 0;
};

}  // namespace engine
