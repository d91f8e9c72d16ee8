/*
 * Draws a world into whatever target the renderer currently has: background first, then sprites
 * through the main camera, then the interface items in the order CollectUI gives them. Draw
 * records the output size, which sprite culling and panel drawing read later in the same frame.
 * Images come from the texture cache and text from TextRenderer; both are coloured just before the
 * copy, so one cached texture can serve many colours. An item whose texture cannot be had is
 * skipped and the rest of the frame goes on.
 */
#include "engine/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/resources.h"
#include "engine/sdl/sprite_order.h"
#include "engine/world.h"

namespace engine::sdl {
namespace {

constexpr float kPressedScale = 0.95f;  // a pressed button's image shrinks a little

// Clamping comes first because a value outside 0 to 1 would wrap in a byte; 0.5 gives 127.5,
// rounded to 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Colour and alpha modulation stay on the texture until changed, and cached textures are shared,
// so this has to run before each copy or the previous user's tint shows.
void Tint(SDL_Texture* texture, Color color, float alpha) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a * alpha));
}

// Half of the lost size goes to each side: 200 x 100 at (10, 20) scaled by 0.95 becomes 190 x 95
// at (15, 22.5).
Rect ScaledAboutCentre(const Rect& r, float s) {
    const float w = r.w * s, h = r.h * s;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

TextAlign ToTextAlign(UIText::Align align) {
    switch (align) {
        case UIText::Align::Left:
            return TextAlign::Left;
        case UIText::Align::Right:
            return TextAlign::Right;
        case UIText::Align::Center:
            break;
    }
    return TextAlign::Center;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), text_(renderer) {}

// Both caches hold textures of the same renderer, so they are emptied together. The next Draw
// fills them again on demand.
void SceneRenderer::DropTextures() {
    textures_.Clear();
    text_.Clear();
}

void SceneRenderer::Draw(World& world, int width, int height) {
    outputW_ = width;
    outputH_ = height;
    const Camera* camera = MainCamera(world);
    // Without a camera the screen is cleared to black and no sprites are drawn, but the interface
    // still is.
    const Color bg = camera ? camera->background : Color{0, 0, 0, 1};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(renderer_);

    const Resources& resources = world.resources();
    if (camera)
        for (const SpriteRenderer* sprite : SpritesInDrawOrder(world))
            DrawSprite(*sprite, *camera, resources);
    for (const UIDrawItem& item : CollectUI(world)) DrawUIItem(item, resources);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sprite, const Camera& camera,
                               const Resources& resources) {
    const GameObject& object = sprite.gameObject();
    // The camera gives world units per pixel; the inverse turns sizes into pixels. At 0.01 units
    // per pixel, a sprite 2 units wide at scale 1 covers 200 pixels.
    const float pixelsPerUnit = 1.f / camera.UnitsPerPixel();
    const Vec3 scale = object.lossyScale();
    const float w = sprite.size.x * scale.x * pixelsPerUnit;
    const float h = sprite.size.y * scale.y * pixelsPerUnit;
    const float absW = std::fabs(w), absH = std::fabs(h);
    // Sizes are compared without sign, since a negative scale means a mirrored sprite, not an
    // empty one.
    if (absW < 0.5f || absH < 0.5f || sprite.color.a <= 0) return;

    const Vec2 centre = camera.WorldToScreenPoint(object.position());
    // Off-screen whatever the rotation: skip before touching any texture.
    const float reach = 0.5f * std::hypot(absW, absH);
    // The reach is half the diagonal, the furthest a corner can get from the centre: a 60 x 80
    // sprite reaches 50 pixels at any angle.
    if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > outputW_ ||
        centre.y - reach > outputH_)
        return;

    SDL_Texture* texture = textures_.Get(resources.FullPath(sprite.sprite), absW, absH);
    if (!texture) return;
    Tint(texture, sprite.color, 1.f);
    const SDL_FRect dst{centre.x - absW / 2, centre.y - absH / 2, absW, absH};
    // The target rectangle is always positive, so the mirroring lost by taking absolute sizes is
    // put back here: a width of -64 draws 64 wide, flipped horizontally.
    const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
    // World rotation is counter-clockwise; SDL turns clockwise on a y-down screen.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -object.rotation(), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SceneRenderer::DrawUIItem(const UIDrawItem& item, const Resources& resources) {
    if (item.alpha <= 0) return;
    const GameObject& object = *item.object;
    if (const auto* image = object.GetComponent<UIImage>();
        image && image->enabled() && image->visible) {
        const auto* button = object.GetComponent<UIButton>();
        // Only the image shrinks while pressed; a text on the same object keeps the full rectangle
        // and is drawn on top.
        const Rect rect =
            button && button->pressed() ? ScaledAboutCentre(item.rect, kPressedScale) : item.rect;
        DrawImage(*image, rect, item.alpha, resources);
    }
    if (const auto* text = object.GetComponent<UIText>(); text && text->enabled() && text->visible)
        DrawText(*text, item);
}

void SceneRenderer::DrawImage(const UIImage& image, const Rect& rect, float alpha,
                              const Resources& resources) {
    if (rect.w <= 0 || rect.h <= 0 || image.color.a * alpha <= 0) return;
    // An image without a sprite is a plain coloured panel. FillRoundedRect takes no separate
    // alpha, so the item's is multiplied into the colour.
    if (image.sprite.empty()) {
        Color c = image.color;
        c.a *= alpha;
        FillRoundedRect(rect, c);
        return;
    }
    SDL_Texture* texture = textures_.Get(resources.FullPath(image.sprite), rect.w, rect.h);
    if (!texture) return;
    Tint(texture, image.color, alpha);
    const SDL_FRect dst{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void SceneRenderer::DrawText(const UIText& text, const UIDrawItem& item) {
    if (text.text.empty() || text.color.a * item.alpha <= 0) return;
    TextShape shape;
    // A size that rounds to 0 makes TextRenderer::Get return null, and nothing is drawn.
    shape.pixelSize = static_cast<int>(std::lround(text.fontSize * item.scale));
    shape.bold = text.bold;
    shape.outline = text.outline > 0
                        ? std::max(1, static_cast<int>(std::lround(text.outline * item.scale)))
                        : 0;
    shape.align = ToTextAlign(text.align);
    const TextImage* image = text_.Get(text.text, shape);
    // Too wide for its box on one line: lay it out again in lines of the box's width.
    if (image && image->w + 2 * shape.outline > item.rect.w && item.rect.w >= 1) {
        shape.maxWidth = static_cast<int>(item.rect.w);
        image = text_.Get(text.text, shape);
    }
    // Still wider, or wrapped taller, than its box: a smaller font that fits.
    if (image && text.shrinkToFit && item.rect.w >= 1 &&
        (image->w + 2 * shape.outline > item.rect.w ||
         image->h + 2 * shape.outline > item.rect.h)) {
        // The outline keeps its thickness while the font shrinks. When no smaller size is chosen,
        // the image already fetched is used and may overflow.
        const int fitted = text_.FittedPixelSize(text.text, shape, static_cast<int>(item.rect.w),
                                                 static_cast<int>(item.rect.h));
        if (fitted != shape.pixelSize) {
            shape.pixelSize = fitted;
            shape.maxWidth = static_cast<int>(item.rect.w);
            image = text_.Get(text.text, shape);
        }
    }
    if (!image) return;

    const Rect& r = item.rect;
    float x = r.x;
    // Centring needs no outline correction because the outline sticks out equally on both sides;
    // the other two alignments move inwards by it to stay in the box.
    if (text.align == UIText::Align::Center) x = r.x + (r.w - image->w) / 2;
    if (text.align == UIText::Align::Right) x = r.x + r.w - image->w - shape.outline;
    if (text.align == UIText::Align::Left) x = r.x + shape.outline;
    const float y = r.y + (r.h - image->h) / 2;
    // Whole pixels keep the glyphs sharp.
    const float px = std::round(x), py = std::round(y);
    const float o = static_cast<float>(shape.outline);
    if (image->outline && text.outlineColor.a > 0) {
        Tint(image->outline.get(), text.outlineColor, item.alpha);
        // The outline image is larger by o on each side and goes under the fill: with o = 2, a 100
        // x 30 fill at (50, 20) gets a 104 x 34 outline at (48, 18).
        const SDL_FRect dst{px - o, py - o, image->w + 2 * o, image->h + 2 * o};
        SDL_RenderCopyF(renderer_, image->outline.get(), nullptr, &dst);
    }
    Tint(image->fill.get(), text.color, item.alpha);
    const SDL_FRect dst{px, py, static_cast<float>(image->w), static_cast<float>(image->h)};
    SDL_RenderCopyF(renderer_, image->fill.get(), nullptr, &dst);
}

// A plain panel with softly cut corners: rows of a rounded outline, drawn without overlaps so
// half-transparent panels stay even.
void SceneRenderer::FillRoundedRect(const Rect& rect, Color color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    // Screen-covering shades (a dimmed background behind a popup) keep square corners.
    const bool coversScreen = rect.w >= outputW_ && rect.h >= outputH_;
    // Quartering the sides keeps the top and bottom corner rows from meeting. A 100 x 40 panel
    // gets radius 10; its outermost rows are inset by about 6.9 pixels, and the middle band is 20
    // high.
    const float radius = coversScreen ? 0.f : std::floor(std::min({12.f, rect.w / 4, rect.h / 4}));
    std::vector<SDL_FRect> rows;
    for (int i = 0; i < static_cast<int>(radius); ++i) {
        const float dy = radius - i - 0.5f;
        const float inset = radius - std::sqrt(std::max(0.f, radius * radius - dy * dy));
        const float w = rect.w - 2 * inset;
        rows.push_back({rect.x + inset, rect.y + i, w, 1});
        rows.push_back({rect.x + inset, rect.y + rect.h - i - 1, w, 1});
    }
    rows.push_back({rect.x, rect.y + radius, rect.w, rect.h - 2 * radius});
    SDL_RenderFillRectsF(renderer_, rows.data(), static_cast<int>(rows.size()));
}

}  // namespace engine::sdl
