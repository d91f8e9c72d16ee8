#pragma once
// Which sprites a frame draws and in what order; kept apart from SDL so the rule reads alone.
#include <vector>

#include "engine/sprite.h"

namespace engine {

class World;

// Sprite renderers of active, living objects that are switched on and name a sprite, in drawing
// order: ascending sorting order, then farther first (larger world z, as the camera looks from
// -z), then hierarchy order (depth-first, children after their parent).
std::vector<const SpriteRenderer*> SpritesInDrawOrder(const World& world);

}  // namespace engine
