/*
 * Turns image files into SDL textures and keeps them in an LRU cache keyed by path and raster
 * step. A request first settles the step (0 for bitmaps, otherwise worked out from the drawn and
 * natural sizes), then looks in the cache, and only on a miss loads a surface and uploads it. Two
 * further tables outlive the textures: the natural size of each SVG, and the paths that failed,
 * which are refused from then on without another load.
 */
#include "engine/sdl/sdl_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace engine::sdl {
namespace {

constexpr int kSmallestStep = 16;
constexpr int kLargestStep = 4096;

bool IsSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold in a UTF-8 path.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// The size an SVG declares on its root element (width="256" height="128", pixels or unitless);
// false when the head of the file does not say, and the picture must be rasterised to learn it.
bool DeclaredSvgSize(const std::string& path, int& width, int& height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    char head[2048];
    const size_t n = SDL_RWread(rw, head, 1, sizeof head - 1);
    SDL_RWclose(rw);
    head[n] = '\0';
    const std::string text(head, n);
    const size_t root = text.find("<svg");
    if (root == std::string::npos) return false;
    const size_t end = text.find('>', root);
    if (end == std::string::npos) return false;
    const std::string tag = text.substr(root, end - root);
    auto number = [&tag](const char* name, int& out) {
        // The leading space keeps "width" from matching the tail of "stroke-width". An attribute
        // that follows a line break is not found either, and the caller then measures by
        // rasterising.
        const std::string key = std::string(" ") + name + "=\"";
        const size_t at = tag.find(key);
        if (at == std::string::npos) return false;
        const char* digits = tag.c_str() + at + key.size();
        char* stop = nullptr;
        const double v = std::strtod(digits, &stop);
        // "256" and "256px" pass; "100%" or "12em" is refused, since neither gives a pixel size by
        // itself.
        if (stop == digits || !(*stop == '"' || (stop[0] == 'p' && stop[1] == 'x'))) return false;
        out = static_cast<int>(v + 0.5);
        return out > 0;
    };
    // On failure width may already be written, so the outputs count only when this returns true.
    return number("width", width) && number("height", height);
}

// A zero side is left to SDL_image: one zero follows the image's proportions, two give its natural
// size. The loader does not close the stream, so it is closed here on success and failure alike.
SurfacePtr RasteriseSvg(const std::string& path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return surface;
}

}  // namespace

int SizeStep(float pixels) {
    // Steps alternate between a power of two and one and a half times it.
    int step = kSmallestStep;
    while (step < kLargestStep && static_cast<float>(step) < pixels) {
        const bool powerOfTwo = (step & (step - 1)) == 0;
        // From 16 this gives 24, then 24 / 3 * 4 = 32. The division is exact because the
        // in-between steps are three times a power of two, so the loop lands exactly on 4096.
        step = powerOfTwo ? step + step / 2 : step / 3 * 4;
    }
    return step;
}

size_t TextureCache::KeyHash::operator()(const Key& k) const {
    size_t seed = std::hash<std::string>{}(k.path);
    HashCombine(seed, std::hash<int>{}(k.step));
    return seed;
}

TextureCache::TextureCache(SDL_Renderer* renderer, size_t capacity)
    : renderer_(renderer), textures_(capacity) {}

void TextureCache::Clear() {
    // Natural sizes stay, as they come from the file and not from the renderer.
    textures_.Clear();
}

void TextureCache::ReportMissing(const std::string& path) {
    if (missing_.insert(path).second)
        log::Warning("image not drawn: cannot load \"" + path + "\": " + SDL_GetError());
}

bool TextureCache::NaturalSvgSize(const std::string& path, Size& size) {
    if (auto it = svgSizes_.find(path); it != svgSizes_.end()) {
        size = it->second;
        return true;
    }
    // Reading the declared size is the cheap way; a full raster at natural size is made only when
    // the header gives no usable answer, and is thrown away once measured.
    if (!DeclaredSvgSize(path, size.w, size.h)) {
        SurfacePtr natural = RasteriseSvg(path, 0, 0);
        if (!natural || natural->w <= 0 || natural->h <= 0) return false;
        size = {natural->w, natural->h};
    }
    svgSizes_.emplace(path, size);
    return true;
}

SurfacePtr TextureCache::Load(const std::string& path, int step) {
    // Step 0 marks a bitmap, which loads at its own size whatever size it is drawn at.
    if (step == 0) return SurfacePtr(IMG_Load(path.c_str()));
    Size natural;
    if (!NaturalSvgSize(path, natural)) return nullptr;
    // The step is the long side; the short side follows the image's own proportions.
    return natural.w >= natural.h ? RasteriseSvg(path, step, 0) : RasteriseSvg(path, 0, step);
}

SDL_Texture* TextureCache::Get(const std::string& fullPath, float drawnW, float drawnH) {
    if (fullPath.empty() || missing_.contains(fullPath)) return nullptr;
    int step = 0;
    if (IsSvg(fullPath)) {
        Size natural;
        if (!NaturalSvgSize(fullPath, natural)) {
            ReportMissing(fullPath);
            return nullptr;
        }
        // Enough pixels on both axes even when the drawing stretches the image.
        const float scale = std::max(drawnW / static_cast<float>(natural.w),
                                     drawnH / static_cast<float>(natural.h));
        // A 256x128 image drawn at 100x100 needs scale max(0.39, 0.78) = 0.78, so its long side
        // needs 200 pixels and the step becomes 256.
        step = SizeStep(scale * static_cast<float>(std::max(natural.w, natural.h)));
    }
    Key key{fullPath, step};
    // The cache keeps ownership; callers borrow the pointer and must not destroy it.
    if (TexturePtr* found = textures_.Find(key)) return found->get();

    SurfacePtr surface = Load(fullPath, step);
    if (!surface) {
        ReportMissing(fullPath);
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        ReportMissing(fullPath);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // The raster is seldom exactly the drawn size, so it is filtered when scaled.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return textures_.Insert(std::move(key), std::move(texture)).get();
}

}  // namespace engine::sdl
