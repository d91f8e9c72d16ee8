/*
 * Converts between screen pixels and world units around the camera's position, and finds the main
 * camera by tag. Screen y grows downwards and world y upwards, hence the opposite signs in both
 * conversions.
 */
#include "engine/sprite.h"

#include "engine/world.h"

namespace engine {

float Camera::UnitsPerPixel() const {
    // A height of 1 stands in for an unset screen, avoiding division by zero.
    const int h = world().screenHeight > 0 ? world().screenHeight : 1;
    return 2.f * orthographicSize / static_cast<float>(h);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const World& w = world();
    const float upp = UnitsPerPixel();
    const Vec3 c = gameObject().position();
    return {c.x + (screen.x - w.screenWidth * 0.5f) * upp,
            c.y - (screen.y - w.screenHeight * 0.5f) * upp, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 p) const {
    const World& w = world();
    const float upp = UnitsPerPixel();
    const Vec3 c = gameObject().position();
    return {(p.x - c.x) / upp + w.screenWidth * 0.5f, w.screenHeight * 0.5f - (p.y - c.y) / upp};
}

Camera* MainCamera(World& world) {
    GameObject* o = world.FindWithTag("MainCamera");
    return o ? o->GetComponent<Camera>() : nullptr;
}

}  // namespace engine
