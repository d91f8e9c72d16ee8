/*
 * Plays sound effects and one music track through SDL_mixer on top of the Audio base class. The
 * constructor tries once to open the device, and without one the overrides do only their
 * base-class part. With one, playing resolves the clip to a full path and asks the device for the
 * decoded sound, which it loads on first use and owns. Effects then take a mixer channel, while
 * music replaces whatever track was loaded before.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/log.h"
#include "engine/sdl/lru_cache.h"

namespace engine {
namespace {

constexpr int kChannels = 16;
// Evicting an effect frees its chunk, and SDL_mixer halts channels still playing a freed chunk. An
// effect is evicted only after 32 other paths have been used since its own last use.
constexpr size_t kCachedEffects = 32;

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. The clamp also matters below zero,
// because SDL_mixer takes a negative volume as a query and changes nothing.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void QuitAudioSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The window may be gone already; the last one out quits SDL.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

}  // namespace

struct SdlAudio::Device {
    LruCache<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> effects{kCachedEffects};
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    std::string musicPath;  // the file `music` was loaded from
    // Paths that failed to load: each is logged once and not tried again while this device lives.
    std::unordered_set<std::string> missing;

    static std::unique_ptr<Device> Open();
    ~Device();
    Mix_Chunk* Effect(const std::string& path);
    Mix_Music* Music(const std::string& path);
    void ReportMissing(const std::string& path, const char* error);
};

// Each failure undoes the steps that had succeeded before returning null.
std::unique_ptr<SdlAudio::Device> SdlAudio::Device::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; OGG music when the library has it
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::Info(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
        Mix_Quit();
        QuitAudioSubsystem();
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<Device>();
}

// Sounds must be freed while the mixer is still open. Left to the members' own destructors, they
// would go only after this body, behind Mix_CloseAudio.
SdlAudio::Device::~Device() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    effects.Clear();
    music.reset();
    Mix_CloseAudio();
    Mix_Quit();
    QuitAudioSubsystem();
}

void SdlAudio::Device::ReportMissing(const std::string& path, const char* error) {
    if (missing.insert(path).second) log::Warning("audio: cannot load \"" + path + "\": " + error);
}

// The returned chunk belongs to the cache, so callers use it at once and don't keep it.
Mix_Chunk* SdlAudio::Device::Effect(const std::string& path) {
    if (path.empty() || missing.contains(path)) return nullptr;
    if (auto* found = effects.Find(path)) return found->get();
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        ReportMissing(path, SDL_GetError());
        return nullptr;
    }
    // The 1 hands the file over to SDL_mixer, which closes it even when decoding fails.
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV_RW(file, 1));
    if (!chunk) {
        ReportMissing(path, Mix_GetError());
        return nullptr;
    }
    return effects.Insert(path, std::move(chunk)).get();
}

// Asking for the loaded path again leaves playback alone. Any other path, the empty one included,
// first stops and releases the old track, even if the new one then fails to load.
Mix_Music* SdlAudio::Device::Music(const std::string& path) {
    if (music && musicPath == path) return music.get();
    Mix_HaltMusic();
    music.reset();
    musicPath.clear();
    if (path.empty() || missing.contains(path)) return nullptr;
    music.reset(Mix_LoadMUS(path.c_str()));
    if (!music) {
        ReportMissing(path, Mix_GetError());
        return nullptr;
    }
    musicPath = path;
    return music.get();
}

SdlAudio::SdlAudio(Resources resources)
    : resources_(std::move(resources)), device_(Device::Open()) {}

SdlAudio::~SdlAudio() = default;

// The two volumes are multiplied before clamping: 0.5 with an effectsVolume of 0.5 plays at mixer
// level 32.
void SdlAudio::PlayEffect(std::string_view clip, float volume) {
    Audio::PlayEffect(clip, volume);
    if (!device_) return;
    Mix_Chunk* chunk = device_->Effect(resources_.FullPath(clip));
    if (!chunk) return;
    // A free channel, else the one playing longest: a burst of matches cuts its oldest sound.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    // The volume is set before playing so the first samples already have it.
    Mix_Volume(channel, MixVolume(volume * effectsVolume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudio::SetMusic(std::string_view clip) {
    // Compared before the base call takes over the new clip, so setting the same clip again
    // doesn't restart the music.
    const bool changed = clip != musicClip;
    Audio::SetMusic(clip);
    if (!device_ || !changed) return;
    // A new track while music plays takes over at once; otherwise it waits for PlayMusic.
    if (musicPlaying)
        PlayMusic();
    else
        device_->Music({});
}

void SdlAudio::PlayMusic() {
    Audio::PlayMusic();
    if (!device_) return;
    Mix_Music* music = device_->Music(resources_.FullPath(musicClip));
    if (!music) return;
    Mix_VolumeMusic(MixVolume(musicVolume));
    // A loop count of -1 repeats until stopped.
    if (Mix_PlayMusic(music, musicLoop ? -1 : 0) != 0)
        log::Warning("audio: cannot play \"" + musicClip + "\": " + Mix_GetError());
}

void SdlAudio::StopMusic() {
    Audio::StopMusic();
    // The track stays loaded, so playing the same clip again needs no reload.
    if (device_) Mix_HaltMusic();
}

void SdlAudio::SetMusicVolume(float v) {
    Audio::SetMusicVolume(v);
    if (device_) Mix_VolumeMusic(MixVolume(v));
}

}  // namespace engine
