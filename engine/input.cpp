/*
 * Turns pointer and key events into held states that last and down or up flags that live for one
 * frame. EndFrame clears only the flags, so a key pressed and released within a frame still reads
 * as down. Key names and values convert through one table indexed by the enum.
 */
#include "engine/input.h"

#include <array>
#include <string>

namespace engine {
namespace {
// The order must match Key, since the position is the enum value.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "Unknown", "Escape", "Space", "Return", "Left", "Right", "Up",  "Down", "A",  "B",  "C",  "D",
    "E",       "F",      "G",     "H",      "I",    "J",     "K",   "L",    "M",  "N",  "O",  "P",
    "Q",       "R",      "S",     "T",      "U",    "V",     "W",   "X",    "Y",  "Z",  "0",  "1",
    "2",       "3",      "4",     "5",      "6",    "7",     "8",   "9",    "F1", "F2", "F3", "F4",
    "F5",      "F6",     "F7",    "F8",     "F9",   "F10",   "F11", "F12"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

Key KeyFromName(std::string_view name) {
    // These aliases work one way: KeyName gives "Escape" back.
    if (SameIgnoringCase(name, "Back") || SameIgnoringCase(name, "Esc")) return Key::Escape;
    for (size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    return kNames[static_cast<size_t>(key)];
}

void Input::PressPointer(Vec2 p) {
    pointer_ = p;
    held_ = true;
    down_ = true;
}

void Input::ReleasePointer(Vec2 p) {
    pointer_ = p;
    held_ = false;
    up_ = true;
}

void Input::PressKey(Key k) {
    // Pressing a key already held, as auto-repeat does, raises no new down flag; PressPointer has
    // no such test.
    if (!keysHeld_[Index(k)]) {
        keysDown_[Index(k)] = true;
        anyKeyDown_ = true;
    }
    keysHeld_[Index(k)] = true;
}

void Input::ReleaseKey(Key k) {
    keysHeld_[Index(k)] = false;
}

void Input::EndFrame() {
    down_ = up_ = anyKeyDown_ = false;
    for (auto& k : keysDown_) k = false;
}

}  // namespace engine
