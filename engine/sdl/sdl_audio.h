#pragma once
// Sound through SDL_mixer: effects on mixer channels, one music track. When no audio device can
// be opened (a CI machine, Xvfb) it logs once and stays silent, still keeping the bookkeeping of
// the base class, so the game behaves the same with or without sound.
#include <memory>
#include <string_view>

#include "engine/audio.h"
#include "engine/resources.h"

namespace engine {

class SdlAudio : public Audio {
public:
    // Clips are resource paths resolved through `resources`.
    explicit SdlAudio(Resources resources = Resources());
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when sound is off because no device could be opened.
    bool available() const { return device_ != nullptr; }

    void PlayEffect(std::string_view clip, float volume = 1.f) override;
    void SetMusic(std::string_view clip) override;
    void PlayMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float v) override;
    // The loop flag and the effects volume are the base class's: they apply to the next
    // PlayMusic (SDL_mixer fixes the loop count when music starts) and the next effect.

private:
    struct Device;
    Resources resources_;
    std::unique_ptr<Device> device_;
};

}  // namespace engine
