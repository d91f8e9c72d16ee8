#pragma once
// Draws one frame of a world: the main camera's sprites, then the user interface on top.
#include <SDL.h>

#include "engine/math.h"
#include "engine/sdl/sdl_text.h"
#include "engine/sdl/sdl_textures.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace engine {
class Resources;
}

namespace engine::sdl {

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    // Clears to the main camera's background and draws everything into the current target,
    // which is width x height pixels.
    void Draw(World& world, int width, int height);
    // Forgets every texture (after the renderer lost them, or before it goes away).
    void DropTextures();

private:
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera, const Resources& resources);
    void DrawUIItem(const UIDrawItem& item, const Resources& resources);
    void DrawImage(const UIImage& image, const Rect& rect, float alpha, const Resources& resources);
    void DrawText(const UIText& text, const UIDrawItem& item);
    void FillRoundedRect(const Rect& rect, Color color);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer text_;
    int outputW_ = 0, outputH_ = 0;
};

}  // namespace engine::sdl
