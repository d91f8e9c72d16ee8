#pragma once
// What a platform provides to run a world: events in, a frame time, and drawing out.
#include <functional>

namespace engine {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    // Feeds input and window events to the world; false once the player has closed the game.
    virtual bool PumpEvents(World& world) = 0;
    // Seconds of the frame about to run.
    virtual double FrameDelta() = 0;
    virtual void Present(World& world) = 0;
};

// The main loop: events, one frame, drawing; until the backend or the game asks to stop.
// `beforeFrame` runs ahead of each frame (scripted input uses it).
void RunLoop(World& world, Backend& backend, const std::function<void()>& beforeFrame = {});

}  // namespace engine
