#pragma once
// The headless backend: no window, a virtual clock of exactly 1/60 s per frame, as fast as the
// CPU allows. Tests, tools and the simulator run the game on it.
#include <functional>

#include "engine/backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    bool PumpEvents(World&) override { return true; }
    double FrameDelta() override { return kFrame; }
    void Present(World&) override {}
};

// Runs frames of 1/60 s.
void StepFrames(World& world, int frames);
// Runs frames until `seconds` of game time have passed (at least one frame).
void RunFor(World& world, double seconds);
// Runs frames until `done` holds or `maxSeconds` of unscaled time have passed; true if it held.
bool RunUntil(World& world, const std::function<bool()>& done, double maxSeconds);

}  // namespace engine
