/*
 * Resizes and recentres its sprite on every update so that the picture fills the main camera's
 * view undistorted.
 */
#include "app/scenes/cover_camera.h"

#include <algorithm>

#include "engine/sprite.h"
#include "engine/world.h"

namespace gemfall::app {

void CoverCamera::Awake() {
    SetWantsUpdate(world().drawing);  // a look only
}

void CoverCamera::Update() {
    engine::Camera* cam = engine::MainCamera(world());
    auto* r = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!cam || !r) return;
    const float h = 2 * cam->orthographicSize;
    const float w = h * static_cast<float>(world().screenWidth) /
                    static_cast<float>(std::max(1, world().screenHeight));
    constexpr float kPictureAspect = 1080.f / 1920.f;
    // The longer fit wins and the rest spills over. With h = 14, a 1600 by 900 window gives w =
    // 24.9, so the picture becomes 24.9 by 44.2.
    r->size = w / h > kPictureAspect ? engine::Vec2{w, w / kPictureAspect}
                                     : engine::Vec2{h * kPictureAspect, h};
    const engine::Vec3 c = cam->gameObject().position();
    gameObject().SetPosition({c.x, c.y, 5});
}

}  // namespace gemfall::app
