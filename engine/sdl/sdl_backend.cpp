#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"
#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr double kVirtualFrame = 1.0 / 60.0;
// A stall (a drag of the window, a debugger) counts as one slow frame, not a jump in time.
constexpr double kLongestFrame = 0.1;
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr Uint32 kMinimisedRestMs = 16;

// Without a window there is no game to run; the caller reports why.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

sdl::SurfacePtr ReadPixels(SDL_Renderer* renderer, int w, int h) {
    sdl::SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    if (!shot) return nullptr;
    const int failed =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
    return failed ? nullptr : std::move(shot);
}

}  // namespace

struct SdlBackend::Impl {
    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
    bool imagesStarted = false;
    std::unique_ptr<sdl::SceneRenderer> scene;
    sdl::EventPump events;
    sdl::Drawable drawable;

    // Frames are drawn into `frame` and copied to the window, so the last one can still be read
    // after it was shown. Renderers without render targets keep a copy in `lastFrame` instead.
    bool useTargets = false;
    sdl::TexturePtr frame;
    int frameW = 0, frameH = 0;
    sdl::SurfacePtr lastFrame;
    bool presented = false;

    Uint64 lastCounter = 0;
    double counterFrequency = 1;

    ~Impl();
    void Open();
    void UpdateDrawable();
    void BeginFrame();
    void EndFrame();
};

SdlBackend::Impl::~Impl() {
    // Textures before their renderer, the renderer before its window, SDL last of all.
    scene.reset();
    frame.reset();
    lastFrame.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (imagesStarted) IMG_Quit();
    if (videoStarted) SDL_QuitSubSystem(kSubsystems);
    // Sound may still be playing through its own subsystem; the last one out quits SDL.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlBackend::Impl::Open() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back button arrives as a key
    if (SDL_InitSubSystem(kSubsystems) != 0) Fail("window: SDL video could not start");
    videoStarted = true;
    imagesStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!imagesStarted) log::Warning(std::string("window: PNG support missing: ") + IMG_GetError());

    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) Fail("window: cannot open a window");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        log::Info(std::string("window: no accelerated renderer (") + SDL_GetError() +
                  "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) Fail("window: cannot create a renderer");
    useTargets = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
    scene = std::make_unique<sdl::SceneRenderer>(renderer);

    counterFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter = SDL_GetPerformanceCounter();
    UpdateDrawable();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    log::Info(std::string("window: ") + SDL_GetCurrentVideoDriver() + " video, " + info.name +
              " renderer, " + std::to_string(drawable.w) + "x" + std::to_string(drawable.h) +
              " pixels" + (options.virtualTime ? ", virtual time" : ""));
}

// Call only while drawing goes to the window, not into the frame texture.
void SdlBackend::Impl::UpdateDrawable() {
    int w = 0, h = 0, pointsW = 0, pointsH = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
    drawable.w = w;
    drawable.h = h;
    drawable.pixelsPerPointX = pointsW > 0 ? static_cast<float>(w) / pointsW : 1.f;
    drawable.pixelsPerPointY = pointsH > 0 ? static_cast<float>(h) / pointsH : 1.f;
}

// Points drawing at the frame texture (made again when the size changed), when the renderer
// has render targets; otherwise drawing goes straight to the window.
void SdlBackend::Impl::BeginFrame() {
    if (!useTargets) return;
    if (!frame || frameW != drawable.w || frameH != drawable.h) {
        frame.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      std::max(1, drawable.w), std::max(1, drawable.h)));
        if (!frame) {
            log::Warning(std::string("window: no frame texture, keeping frames by copy: ") +
                         SDL_GetError());
            useTargets = false;
            return;
        }
        SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
        frameW = drawable.w;
        frameH = drawable.h;
    }
    SDL_SetRenderTarget(renderer, frame.get());
}

void SdlBackend::Impl::EndFrame() {
    if (frame && SDL_GetRenderTarget(renderer) == frame.get()) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, frame.get(), nullptr, nullptr);
    } else {
        lastFrame = ReadPixels(renderer, drawable.w, drawable.h);
    }
    SDL_RenderPresent(renderer);
    presented = true;
}

SdlBackend::SdlBackend(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->Open();
}

SdlBackend::~SdlBackend() = default;

void SdlBackend::ApplyScreenSize(World& world) {
    impl_->UpdateDrawable();
    world.screenWidth = impl_->drawable.w;
    world.screenHeight = impl_->drawable.h;
}

bool SdlBackend::PumpEvents(World& world) {
    world.drawing = true;
    ApplyScreenSize(world);
    const sdl::EventPump::Result result = impl_->events.Pump(world, impl_->drawable);
    if (result.texturesLost) impl_->scene->DropTextures();
    if (result.targetsReset) impl_->frame.reset();  // made again on the next frame
    ApplyScreenSize(world);
    return !result.quit;
}

double SdlBackend::FrameDelta() {
    if (impl_->options.virtualTime) return kVirtualFrame;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - impl_->lastCounter) / impl_->counterFrequency;
    impl_->lastCounter = now;
    return std::clamp(seconds, 0.0, kLongestFrame);
}

void SdlBackend::Present(World& world) {
    // Nobody sees a minimised window, and vsync may not hold its loop back: rest instead.
    if (!impl_->options.virtualTime && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED)) {
        SDL_Delay(kMinimisedRestMs);
        return;
    }
    impl_->UpdateDrawable();
    impl_->BeginFrame();
    impl_->scene->Draw(world, impl_->drawable.w, impl_->drawable.h);
    impl_->EndFrame();
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
    Impl& d = *impl_;
    if (!d.presented) {
        log::Warning("screenshot: no frame has been drawn yet, nothing written to " + pngPath);
        return false;
    }
    sdl::SurfacePtr readBack;
    SDL_Surface* shot = d.lastFrame.get();
    if (d.frame) {
        SDL_SetRenderTarget(d.renderer, d.frame.get());
        readBack = ReadPixels(d.renderer, d.frameW, d.frameH);
        SDL_SetRenderTarget(d.renderer, nullptr);
        shot = readBack.get();
    }
    if (!shot) {
        log::Error(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(shot, pngPath.c_str()) != 0) {
        log::Error("screenshot: cannot write " + pngPath + ": " + IMG_GetError());
        return false;
    }
    return true;
}

int SdlBackend::outputWidth() const {
    return impl_->drawable.w;
}
int SdlBackend::outputHeight() const {
    return impl_->drawable.h;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return {};
    return info.name;
}

}  // namespace engine
