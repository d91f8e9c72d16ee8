#pragma once
// The desktop (and phone) backend: an SDL2 window that feeds input to a world and draws it.
// Nothing of SDL shows in this header, so the game's main() can use it without SDL's headers.
#include <memory>
#include <string>

#include "engine/backend.h"

namespace engine {

struct SdlBackendOptions {
    int width = 540;  // window size in screen points at start; the player may resize it
    int height = 960;
    bool virtualTime = false;  // frames of exactly 1/60 s instead of the real clock (scripted runs)
    std::string title = "Gemfall";
};

class SdlBackend : public Backend {
public:
    using Options = SdlBackendOptions;
    // Opens the window and its renderer; throws std::runtime_error saying why when SDL cannot
    // open a window at all.
    explicit SdlBackend(Options options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool PumpEvents(World& world) override;
    // Real seconds since the previous call, at most 0.1 s; exactly 1/60 s with virtual time.
    double FrameDelta() override;
    void Present(World& world) override;

    // Writes the frame drawn by the last Present as a PNG; false (and a log line) on failure.
    bool SaveScreenshot(const std::string& pngPath);

    // Sets world.screenWidth/screenHeight to the drawable size in pixels. PumpEvents does this
    // every frame; call it before building the first scene so layout sees the real size.
    void ApplyScreenSize(World& world);
    int outputWidth() const;
    int outputHeight() const;
    std::string rendererName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
