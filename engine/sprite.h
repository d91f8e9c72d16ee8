#pragma once
// What the 2D renderer draws: sprites in world units and the camera that looks at them.
#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// A sprite is an image resource path ("Sprites/Items/item0.svg"); empty means nothing is drawn.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Vec2 size{1, 1};  // world units before the object's scale
    int sortingOrder = 0;
    Color color;
    bool visible = true;  // the renderer's own switch (an object may stay active while hidden)
};

// An orthographic camera. The main camera carries the tag "MainCamera".
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height in world units
    Color background{0.05f, 0.06f, 0.12f, 1};
    int depth = 0;  // cameras draw in order of depth

    // Screen pixels (origin top-left) to world coordinates, and back.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
};

Camera* MainCamera(World& world);

}  // namespace engine
