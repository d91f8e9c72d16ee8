#pragma once
// One effects source and one music source. Clips are resource paths ("Sounds/swap.wav").
// The base class is silent and remembers what it was asked, which headless runs and tests use.
#include <string>
#include <string_view>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void PlayEffect(std::string_view clip, float volume = 1.f) {
        lastEffect = clip;
        (void)volume;
    }
    virtual void SetMusic(std::string_view clip) { musicClip = clip; }
    virtual void PlayMusic() { musicPlaying = true; }
    virtual void StopMusic() { musicPlaying = false; }
    virtual void SetMusicLoop(bool loop) { musicLoop = loop; }
    virtual void SetMusicVolume(float v) { musicVolume = v; }
    virtual void SetEffectsVolume(float v) { effectsVolume = v; }

    std::string lastEffect;
    std::string musicClip;
    bool musicPlaying = false;
    bool musicLoop = false;
    float musicVolume = 1.f;
    float effectsVolume = 1.f;
};

}  // namespace engine
