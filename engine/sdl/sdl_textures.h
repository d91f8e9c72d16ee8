#pragma once
// Image textures by file and drawn size. SVGs are rasterised at the size they are drawn, rounded
// up to a size step, so they stay crisp at every scale without rasterising again every frame.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/sdl/lru_cache.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

// The raster size for a drawing `pixels` long: the next step of 16, 24, 32, 48, 64, 96, ... up
// to 4096, so a raster is never smaller than drawn (below the cap) and at most 1.5 times larger.
int SizeStep(float pixels);

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer, size_t capacity = 512);

    // The texture of the image file `fullPath` for drawing at drawnW x drawnH pixels; nullptr
    // when the file cannot be loaded (logged once per file).
    SDL_Texture* Get(const std::string& fullPath, float drawnW, float drawnH);
    // Drops every texture (the renderer lost them, or is going away).
    void Clear();

private:
    struct Key {
        std::string path;
        int step;  // raster size step for SVGs, 0 for bitmaps
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Size {
        int w, h;
    };

    bool NaturalSvgSize(const std::string& path, Size& size);
    SurfacePtr Load(const std::string& path, int step);
    void ReportMissing(const std::string& path);

    SDL_Renderer* renderer_;
    LruCache<Key, TexturePtr, KeyHash> textures_;
    std::unordered_map<std::string, Size> svgSizes_;
    std::unordered_set<std::string> missing_;
};

}  // namespace engine::sdl
