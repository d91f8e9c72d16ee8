#pragma once
// The effects and music players: one of each per game, kept across scene loads.
namespace engine {
class Component;
}

namespace gemfall {

// Whether `self` is the player of its kind, given the one known so far (`current`, may be
// none): a player left by another game on this thread (tests, the simulator) does not count.
// The player survives scene loads; a copy that a later scene brings removes its own object.
bool IsThePlayer(const engine::Component* current, engine::Component& self);

}  // namespace gemfall
