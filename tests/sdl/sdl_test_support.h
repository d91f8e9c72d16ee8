#pragma once
// Shared by the SDL backend tests: SDL runs without a screen or a sound card
// (offscreen video, software drawing), and tests write their own tiny assets
// into a fresh folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sdltest {

inline void UseHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
}

// A folder of its own under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gemfall-sdl-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& relative, const std::string& content) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    std::filesystem::path path_;
};

struct Rgb {
    int r, g, b;
};

// A PNG file read back into memory.
class Image {
public:
    explicit Image(const std::string& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
        EXPECT_NE(surface_, nullptr) << "cannot read " << png << ": " << IMG_GetError();
    }
    ~Image() { SDL_FreeSurface(surface_); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& o) noexcept : surface_(o.surface_) { o.surface_ = nullptr; }

    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgb At(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
            return {-1, -1, -1};
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Near a colour, allowing for filtering at edges and rounding.
inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 6) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << "," << actual.g << "," << actual.b << "), expected ("
           << expected.r << "," << expected.g << "," << expected.b << ")";
}

}  // namespace sdltest
