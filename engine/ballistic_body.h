#pragma once
// A thrown object for looks: it keeps its velocity, falls under gravity and spins, one fixed step
// at a time. Nothing collides; it is for things that fly off the board and are removed soon after.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class BallisticBody : public Component {
public:
    Vec2 velocity;          // world units per second
    float gravity = 9.81f;  // world units per second squared, pulling down
    float spin = 0;         // degrees per second about the view axis
    float mass = 1;

    // A force acting for one fixed step, as a physics push does: the velocity changes by
    // force × step ÷ mass.
    void Push(Vec2 force);

protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace engine
