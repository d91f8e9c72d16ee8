#pragma once
// Turns SDL's events into the world's input and application events.
#include <SDL.h>

#include "engine/input.h"

namespace engine {
class World;
}

namespace engine::sdl {

// The game's key for an SDL key; Key::Unknown for keys the game does not know.
Key KeyFromKeycode(SDL_Keycode code);

// The drawable area in pixels and how many of them one window coordinate spans (more than one
// on high-DPI screens). The game's pointer works in drawable pixels, like its drawing.
struct Drawable {
    int w = 0, h = 0;
    float pixelsPerPointX = 1, pixelsPerPointY = 1;
};

class EventPump {
public:
    struct Result {
        bool quit = false;
        bool targetsReset = false;  // render targets lost their content
        bool texturesLost = false;  // the render device was reset: every texture is gone
    };
    // Feeds the pending events to `world`.
    Result Pump(World& world, const Drawable& drawable);

private:
    void OnWindowEvent(const SDL_WindowEvent& e);
    void OnFinger(World& world, const SDL_TouchFingerEvent& e, const Drawable& d);
    void UpdatePause(World& world);

    // The game is paused while any of these holds.
    bool unfocused_ = false;
    bool hadFocus_ = false;
    bool minimized_ = false;
    bool background_ = false;  // phones: the app went to the background
    bool paused_ = false;
    // Only the first finger down drives the pointer; others are ignored until it lifts.
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine::sdl
