/*
 * Runs the frame loop, ending in one ApplicationQuit call whichever side stops it.
 */
#include "engine/backend.h"

#include "engine/world.h"

namespace engine {

void RunLoop(World& world, Backend& backend, const std::function<void()>& beforeFrame) {
    while (!world.quitRequested()) {
        // Closing leaves before the step, so no last frame runs.
        if (!backend.PumpEvents(world)) break;
        if (beforeFrame) beforeFrame();
        world.Step(backend.FrameDelta());
        backend.Present(world);
    }
    world.ApplicationQuit();
}

}  // namespace engine
