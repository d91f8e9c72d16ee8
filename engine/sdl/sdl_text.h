#pragma once
// Text drawn with SDL_ttf: white images of laid-out text (tinted when drawn, so colour and fade
// changes cost nothing), with a separate outline image, cached by what shapes them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdl/lru_cache.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

enum class TextAlign : uint8_t { Left, Center, Right };

struct TextShape {
    int pixelSize = 28;
    bool bold = true;
    int outline = 0;   // outline width in pixels; 0 for none
    int maxWidth = 0;  // wrap lines wider than this many pixels; 0 breaks at line breaks only
    TextAlign align = TextAlign::Center;
    bool operator==(const TextShape&) const = default;
};

// `fill` is w x h pixels; `outline`, when present, is the same text grown by the outline width
// on every side (w + 2*outline by h + 2*outline) and goes underneath, offset by -outline.
struct TextImage {
    TexturePtr fill;
    TexturePtr outline;
    int w = 0, h = 0;
};

class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The image of `text` (UTF-8) in this shape; nullptr for empty text or when no font loads.
    const TextImage* Get(std::string_view text, const TextShape& shape);
    // The pixel size, at most shape.pixelSize, at which `text` wrapped to the box's width fits a
    // box of boxW x boxH (see FitPixelSize); remembered per text, shape and box.
    int FittedPixelSize(std::string_view text, const TextShape& shape, int boxW, int boxH);
    // Drops every image (the renderer lost its textures, or is going away).
    void Clear();

private:
    struct FontDeleter {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
    struct FontKey {
        int pixelSize;
        bool bold;
        int outline;
        bool operator==(const FontKey&) const = default;
    };
    struct FontKeyHash {
        size_t operator()(const FontKey& k) const;
    };
    struct ImageKey {
        std::string text;
        TextShape shape;
        bool operator==(const ImageKey&) const = default;
    };
    struct ImageKeyHash {
        size_t operator()(const ImageKey& k) const;
    };

    struct FitKey {
        ImageKey image;
        int boxW, boxH;
        bool operator==(const FitKey&) const = default;
    };
    struct FitKeyHash {
        size_t operator()(const FitKey& k) const;
    };

    TTF_Font* Font(int pixelSize, bool bold, int outline);
    TextImage Render(std::string_view text, const TextShape& shape);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool fontFailureLogged_ = false;
    LruCache<FontKey, FontPtr, FontKeyHash> fonts_{16};
    LruCache<ImageKey, TextImage, ImageKeyHash> images_{256};
    LruCache<FitKey, int, FitKeyHash> fittedSizes_{256};
};

}  // namespace engine::sdl
