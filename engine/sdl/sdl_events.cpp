/*
 * Drains SDL's event queue into the world's Input and tells the world when to pause. Pump takes
 * the events in turn: mouse and finger positions become drawable pixels, key codes go through
 * KeyFromKeycode, and window and app events set flags that UpdatePause folds into one paused
 * state. What the caller must act on, such as quitting or lost textures, comes back in Result.
 * Finger and pause state stay in the pump between calls, so one EventPump has to serve the whole
 * run.
 */
#include "engine/sdl/sdl_events.h"

#include "engine/world.h"

namespace engine::sdl {
namespace {

// Relies on the Key enumerators of a range standing in the same unbroken order as SDL's codes:
// SDLK_d is SDLK_a + 3, so it gives Key::A + 3.
Key Offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

}  // namespace

Key KeyFromKeycode(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return Offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return Offset(Key::Num0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return Offset(Key::F1, code - SDLK_F1);
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back button
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

EventPump::Result EventPump::Pump(World& world, const Drawable& d) {
    Result result;
    Input& input = world.input();
    // Mouse events come in window coordinates; with 2 pixels per point, (100, 50) becomes (200,
    // 100).
    auto toPixels = [&d](int x, int y) {
        return Vec2{static_cast<float>(x) * d.pixelsPerPointX,
                    static_cast<float>(y) * d.pixelsPerPointY};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                result.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; SDL's mouse copies of them would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.PressPointer(toPixels(e.button.x, e.button.y));
                else
                    input.ReleasePointer(toPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.MovePointer(toPixels(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnFinger(world, e.tfinger, d);
                break;
            case SDL_KEYDOWN:
                // Holding a key makes SDL send further key-downs; without this check they would
                // count as new presses.
                if (!e.key.repeat) {
                    if (const Key k = KeyFromKeycode(e.key.keysym.sym); k != Key::Unknown)
                        input.PressKey(k);
                }
                break;
            case SDL_KEYUP:
                if (const Key k = KeyFromKeycode(e.key.keysym.sym); k != Key::Unknown)
                    input.ReleaseKey(k);
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(e.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                background_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                background_ = false;
                break;
            case SDL_RENDER_TARGETS_RESET:
                result.targetsReset = true;
                break;
            case SDL_RENDER_DEVICE_RESET:
                // A device reset takes the render targets with it, so both flags are raised.
                result.texturesLost = result.targetsReset = true;
                break;
            default:
                break;
        }
        // Checked after each event rather than once per batch, so a focus loss and return within
        // one batch still reach the world as a pause and a resume.
        UpdatePause(world);
    }
    return result;
}

void EventPump::OnFinger(World& world, const SDL_TouchFingerEvent& e, const Drawable& d) {
    // Finger positions are fractions of the window, not points: x = 0.5 on a drawable 1080 pixels
    // wide is pixel 540.
    const Vec2 p{e.x * static_cast<float>(d.w), e.y * static_cast<float>(d.h)};
    Input& input = world.input();
    if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) return;
        fingerDown_ = true;
        finger_ = e.fingerId;
        input.PressPointer(p);
        return;
    }
    // Moving or lifting another finger must not move or release the pointer that the first one
    // holds.
    if (!fingerDown_ || e.fingerId != finger_) return;
    if (e.type == SDL_FINGERMOTION) {
        input.MovePointer(p);
    } else {
        // From here the next finger to go down, whatever its id, takes over the pointer; one
        // already resting on the screen stays ignored.
        fingerDown_ = false;
        input.ReleasePointer(p);
    }
}

void EventPump::OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A window that never had the focus (a display without a window manager, a window
            // opened behind another) has not left the player: only losing it again pauses.
            unfocused_ = hadFocus_;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            hadFocus_ = true;
            unfocused_ = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            break;
        default:
            break;
    }
}

// One pause when the first reason appears, one resume when the last one goes.
void EventPump::UpdatePause(World& world) {
    const bool paused = unfocused_ || minimized_ || background_;
    if (paused == paused_) return;
    paused_ = paused;
    world.ApplicationPause(paused);
}

}  // namespace engine::sdl
