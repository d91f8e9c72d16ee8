/*
 * Moves the object by hand-integrated velocity, once per fixed step.
 */
#include "engine/ballistic_body.h"

#include "engine/world.h"

namespace engine {

void BallisticBody::Awake() {
    SetWantsFixedUpdate(true);
}

void BallisticBody::Push(Vec2 force) {
    const float step = static_cast<float>(world().time().fixedDeltaTime);
    // A mass of zero or less counts as 1; force 10, mass 2, step 0.02 adds 0.1.
    velocity = velocity + force * (step / (mass > 0 ? mass : 1.f));
}

void BallisticBody::FixedUpdate() {
    const float dt = static_cast<float>(world().time().fixedDeltaTime);
    // Velocity first, so the move below already includes this step's gravity.
    velocity.y -= gravity * dt;
    GameObject& o = gameObject();
    o.SetPosition(o.position() + Vec3(velocity * dt));
    o.localRotation += spin * dt;
}

}  // namespace engine
