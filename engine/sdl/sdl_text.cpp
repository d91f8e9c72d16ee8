/*
 * Turns strings into cached white textures that the caller tints, with a separate, larger one for
 * the outline. Get looks an image up by text and shape and calls Render on a miss; Render wraps
 * the text, draws each line with SDL_ttf and merges the lines into one surface before uploading
 * it. FittedPixelSize measures with the same wrapping and line spacing but draws nothing, so its
 * answer matches what Render would produce. Fonts are cached separately and outlive Clear, as they
 * do not belong to the SDL renderer.
 */
#include "engine/sdl/sdl_text.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/text_layout.h"

namespace engine::sdl {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kLargestPixelSize = 512;
// White glyphs let the texture's colour modulation give the exact text colour, so colour need not
// be part of the cache key.
constexpr SDL_Color kWhite{255, 255, 255, 255};

// A line of text rendered on its own, in ARGB8888.
SurfacePtr RenderLine(TTF_Font* font, const std::string& line) {
    // SDL_ttf reports an error for text of zero width, so a blank line yields no surface and
    // callers skip it.
    if (line.empty()) return nullptr;
    SurfacePtr s(TTF_RenderUTF8_Blended(font, line.c_str(), kWhite));
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    // MergeWhite reads pixels as 32-bit words with alpha in the top byte, so another format has to
    // be converted first.
    return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr TransparentSurface(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

// Lays a white line over a white image: only coverage adds up ("over" on alpha), so lines whose
// boxes touch do not cut into each other.
void MergeWhite(SDL_Surface& dst, const SDL_Surface& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy) {
        const int dy = y + sy;
        // Rows and columns that fall outside the target are dropped, as writing them would run
        // past its pixels.
        if (dy < 0 || dy >= dst.h) continue;
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src.pixels) +
                                                           sy * src.pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst.pixels) + dy * dst.pitch);
        for (int sx = 0; sx < src.w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.w) continue;
            const uint32_t a = in[sx] >> 24, b = out[dx] >> 24;
            // The new line covers a/255 of the pixel and the old coverage shows through the rest:
            // a = 128 over b = 128 gives 128 + 63 = 191. The sum cannot exceed 255.
            const uint32_t merged = a + b * (255 - a) / 255;
            out[dx] = (merged << 24) | 0x00FFFFFFu;
        }
    }
}

// A 60 pixel line in a 100 pixel box starts at 0, 40 or 20 for left, right or centre.
int AlignedX(TextAlign align, int lineWidth, int boxWidth) {
    switch (align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Right:
            return boxWidth - lineWidth;
        case TextAlign::Center:
            break;
    }
    return (boxWidth - lineWidth) / 2;
}

TexturePtr ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    // SDL copies the pixels into the texture, so the surface may be freed afterwards.
    TexturePtr t(SDL_CreateTextureFromSurface(renderer, surface));
    if (t) {
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    }
    return t;
}

}  // namespace

size_t TextRenderer::FontKeyHash::operator()(const FontKey& k) const {
    size_t seed = std::hash<int>{}(k.pixelSize);
    HashCombine(seed, std::hash<bool>{}(k.bold));
    HashCombine(seed, std::hash<int>{}(k.outline));
    return seed;
}

// Each part of the shape that changes the pixels is mixed in. Keys that compare equal must hash
// equal, so nothing outside the comparison may be added here.
size_t TextRenderer::ImageKeyHash::operator()(const ImageKey& k) const {
    size_t seed = std::hash<std::string>{}(k.text);
    HashCombine(seed, std::hash<int>{}(k.shape.pixelSize));
    HashCombine(seed, std::hash<bool>{}(k.shape.bold));
    HashCombine(seed, std::hash<int>{}(k.shape.outline));
    HashCombine(seed, std::hash<int>{}(k.shape.maxWidth));
    HashCombine(seed, std::hash<int>{}(static_cast<int>(k.shape.align)));
    return seed;
}

size_t TextRenderer::FitKeyHash::operator()(const FitKey& k) const {
    size_t seed = ImageKeyHash{}(k.image);
    HashCombine(seed, std::hash<int>{}(k.boxW));
    HashCombine(seed, std::hash<int>{}(k.boxH));
    return seed;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // When SDL_ttf does not start, Get returns null and FittedPixelSize returns the size it was
    // given, so the game runs on without text.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log::Error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    Clear();
    // Fonts must be closed while SDL_ttf is still running; left to the member destructors, they
    // would be closed after TTF_Quit.
    fonts_.Clear();
    if (ttfReady_) TTF_Quit();
}

void TextRenderer::Clear() {
    images_.Clear();
    fittedSizes_.Clear();
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold, int outline) {
    const FontKey key{pixelSize, bold, outline};
    // The outline width is a setting of the font itself, so each combination of size, weight and
    // outline has its own open font rather than switching one back and forth.
    if (FontPtr* found = fonts_.Find(key)) return found->get();
    const char* file = bold ? kBoldFont : kRegularFont;
    FontPtr font(TTF_OpenFont(file, pixelSize));
    if (!font) {
        // Failures are not cached and a later call tries again, but only the first one is logged.
        if (!fontFailureLogged_)
            log::Error(std::string("text: cannot open font ") + file + ": " + TTF_GetError());
        fontFailureLogged_ = true;
        return nullptr;
    }
    TTF_SetFontOutline(font.get(), outline);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return fonts_.Insert(key, std::move(font)).get();
}

const TextImage* TextRenderer::Get(std::string_view text, const TextShape& shape) {
    if (text.empty() || !ttfReady_ || shape.pixelSize < 1) return nullptr;
    TextShape s = shape;
    // Capped before the key is built, so requests for 600 and 900 pixels share one image at 512.
    s.pixelSize = std::min(s.pixelSize, kLargestPixelSize);
    ImageKey key{std::string(text), s};
    // The pointer leads into the cache, which keeps ownership; do not hold it across Clear. An
    // entry without a fill marks a render that failed.
    if (TextImage* found = images_.Find(key)) return found->fill ? found : nullptr;
    // A failed render is remembered too, so it is not retried every frame.
    TextImage& stored = images_.Insert(std::move(key), Render(text, s));
    return stored.fill ? &stored : nullptr;
}

int TextRenderer::FittedPixelSize(std::string_view text, const TextShape& shape, int boxW,
                                  int boxH) {
    if (text.empty() || !ttfReady_ || shape.pixelSize < 2) return shape.pixelSize;
    FitKey key{{std::string(text), shape}, boxW, boxH};
    if (const int* found = fittedSizes_.Find(key)) return *found;
    const int o = shape.outline;
    const int wrapWidth = std::max(1, boxW - 2 * o);
    const auto extentAt = [&](int size) {
        TextExtent e;
        // Measures with the plain font at the size Get would really use; the outline is added
        // below as 2 * o.
        TTF_Font* font = Font(std::min(size, kLargestPixelSize), shape.bold, 0);
        if (!font) return e;
        const auto measure = [font](std::string_view part) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, std::string(part).c_str(), &w, &h);
            return w;
        };
        const std::vector<std::string> lines = WrapLines(text, wrapWidth, measure);
        for (const std::string& line : lines) e.w = std::max(e.w, measure(line));
        e.w += 2 * o;
        e.lines = static_cast<int>(lines.size());
        // Line skips separate the lines and the last one adds its full height: 3 lines with skip
        // 28, height 26 and outline 2 take 56 + 26 + 4 = 86 pixels.
        e.h = (e.lines - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font) + 2 * o;
        return e;
    };
    // Below half its size a text is no longer readable; it is left to overflow instead.
    const int fitted = FitPixelSize(shape.pixelSize, shape.pixelSize / 2, boxW, boxH, extentAt);
    fittedSizes_.Insert(std::move(key), fitted);
    return fitted;
}

TextImage TextRenderer::Render(std::string_view text, const TextShape& shape) {
    TTF_Font* fill = Font(shape.pixelSize, shape.bold, 0);
    TTF_Font* outline =
        shape.outline > 0 ? Font(shape.pixelSize, shape.bold, shape.outline) : nullptr;
    // A missing outline font fails the whole image rather than giving text without its outline.
    if (!fill || (shape.outline > 0 && !outline)) return {};

    const int wrapWidth = shape.maxWidth > 0 ? std::max(1, shape.maxWidth - 2 * shape.outline) : 0;
    const std::vector<std::string> lines =
        WrapLines(text, wrapWidth, [fill](std::string_view part) {
            int w = 0, h = 0;
            TTF_SizeUTF8(fill, std::string(part).c_str(), &w, &h);
            return w;
        });

    std::vector<SurfacePtr> fills;
    int width = 0;
    for (const std::string& line : lines) {
        // Blank lines leave a null entry, so that fills[i] stays in step with lines[i] and the
        // line keeps its vertical space.
        fills.push_back(RenderLine(fill, line));
        if (fills.back()) width = std::max(width, fills.back()->w);
    }
    if (width == 0) return {};  // only blank lines
    const int skip = TTF_FontLineSkip(fill);
    const int lineHeight = TTF_FontHeight(fill);
    // A width above 0 means at least one line exists, so the subtraction cannot wrap around.
    const int height = static_cast<int>(lines.size() - 1) * skip + lineHeight;
    const int o = shape.outline;

    SurfacePtr fillImage = TransparentSurface(width, height);
    // Room for the outline on all four sides, which is why lines are placed o further right and
    // down in this image.
    SurfacePtr outlineImage = outline ? TransparentSurface(width + 2 * o, height + 2 * o) : nullptr;
    if (!fillImage || (outline && !outlineImage)) return {};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!fills[i]) continue;
        const int x = AlignedX(shape.align, fills[i]->w, width);
        const int y = static_cast<int>(i) * skip;
        MergeWhite(*fillImage, *fills[i], x, y);
        if (!outline) continue;
        // Centred on its fill line, whatever the font adds around outlined glyphs.
        if (SurfacePtr ring = RenderLine(outline, lines[i]))
            MergeWhite(*outlineImage, *ring, x + o + (fills[i]->w - ring->w) / 2,
                       y + o + (fills[i]->h - ring->h) / 2);
    }

    TextImage image;
    // If this upload fails, Get treats the image as failed; if only the outline's does, the text
    // is drawn without it.
    image.fill = ToTexture(renderer_, fillImage.get());
    if (outlineImage) image.outline = ToTexture(renderer_, outlineImage.get());
    // The size is that of the fill alone; callers add the outline themselves.
    image.w = width;
    image.h = height;
    return image;
}

}  // namespace engine::sdl
