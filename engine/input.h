#pragma once
// Pointer and key input of one frame. Backends and scripted runs feed it; components read it.
#include <cstdint>
#include <string_view>

#include "engine/math.h"

namespace engine {

enum class Key : uint8_t {
    Unknown,
    Escape,
    Space,
    Return,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
// The phone's back button is the Escape key on the desktop.
constexpr Key kBackKey = Key::Escape;

Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class Input {
public:
    // Pointer position in screen pixels, origin at the top-left corner.
    Vec2 pointer() const { return pointer_; }
    bool PointerHeld() const { return held_; }
    bool PointerDown() const { return down_; }
    bool PointerUp() const { return up_; }
    bool GetKeyDown(Key k) const { return keysDown_[Index(k)]; }
    bool GetKey(Key k) const { return keysHeld_[Index(k)]; }
    bool AnyKeyDown() const { return anyKeyDown_; }

    // Feeding
    void PressPointer(Vec2 p);
    void MovePointer(Vec2 p) { pointer_ = p; }
    void ReleasePointer(Vec2 p);
    void PressKey(Key k);
    void ReleaseKey(Key k);
    // Clears what happened this frame; called by the world after the frame has run.
    void EndFrame();

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    Vec2 pointer_;
    bool held_ = false, down_ = false, up_ = false, anyKeyDown_ = false;
    bool keysDown_[static_cast<size_t>(Key::Count)] = {};
    bool keysHeld_[static_cast<size_t>(Key::Count)] = {};
};

}  // namespace engine
