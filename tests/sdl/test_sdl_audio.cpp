// Sound through SDL_mixer: with a device, effects and music really start;
// without one the game sees the same bookkeeping and nothing breaks.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/resources.h"
#include "engine/sdl/sdl_audio.h"
#include "sdl_test_support.h"

using namespace engine;

namespace {

// A tenth of a second of a quiet 16-bit mono tone as a WAV file.
std::string ToneWav() {
    // Works out to 2205 samples of two bytes each, so the sound data is 4410 bytes.
    const uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
    std::string wav;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine: the
    // cast keeps the low eight bits of each shifted value.
    auto u32 = [&wav](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>(v >> (8 * i));
    };
    auto u16 = [&wav](uint16_t v) {
        for (int i = 0; i < 2; ++i) wav += static_cast<char>(v >> (8 * i));
    };
    wav += "RIFF";
    // The RIFF size leaves out the first eight bytes of the file. What remains is 4 bytes for
    // "WAVE", 24 for the format chunk, 8 for the data header, then the samples: 36 + 4410 = 4446.
    u32(36 + bytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes a second, 44100 here. It has to agree with the rate, the two bytes a frame and the 16
    // bits a sample around it.
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(bytes);
    // A square wave: the level flips every 25 samples, so a cycle takes 50 and the tone is 22050 /
    // 50 = 441 Hz. The cast stores -2000 as its two's complement bits, 63536.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 2000 : -2000));
    return wav;
}

// The parameter is the name of an SDL audio driver, put into the environment before a test builds
// its SdlAudio, because SDL reads it when audio starts.
class SdlAudioTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        assets.Write("Sounds/tone.wav", ToneWav());
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    // Compares as std::string because the parameter is a char pointer, and == on pointers would
    // compare addresses.
    bool WithDevice() const { return std::string(GetParam()) == "dummy"; }

    sdltest::TempDir assets;
};

TEST_P(SdlAudioTest, OpensADeviceOnlyWhenThereIsOne) {
    SdlAudio audio(Resources(assets.path().string()));
    EXPECT_EQ(audio.available(), WithDevice());
}

TEST_P(SdlAudioTest, KeepsTheBookkeepingOfTheBaseClass) {
    SdlAudio audio(Resources(assets.path().string()));
    audio.SetEffectsVolume(0.5f);
    audio.PlayEffect("Sounds/tone.wav", 0.8f);
    audio.SetMusic("Sounds/tone.wav");
    audio.SetMusicLoop(true);
    audio.SetMusicVolume(0.3f);
    audio.PlayMusic();
    EXPECT_EQ(audio.lastEffect, "Sounds/tone.wav");
    EXPECT_EQ(audio.musicClip, "Sounds/tone.wav");
    EXPECT_TRUE(audio.musicPlaying);
    EXPECT_TRUE(audio.musicLoop);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(audio.effectsVolume, 0.5f);
    audio.StopMusic();
    EXPECT_FALSE(audio.musicPlaying);
}

// The clip's name is still recorded when its file is missing; only the sound is absent. Mixer
// state is asked for only when a device was opened.
TEST_P(SdlAudioTest, MissingClipsPlayNothing) {
    SdlAudio audio(Resources(assets.path().string()));
    audio.PlayEffect("Sounds/none.wav");
    audio.SetMusic("Sounds/none.ogg");
    audio.PlayMusic();
    EXPECT_EQ(audio.lastEffect, "Sounds/none.wav");
    if (WithDevice()) {
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioTest, ::testing::Values("dummy", "no-such-driver"));

// The tone lasts a tenth of a second, so each playing check follows its call directly.
TEST(SdlAudioDevice, EffectsAndMusicReallyStart) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdltest::TempDir assets;
    assets.Write("Sounds/tone.wav", ToneWav());
    SdlAudio audio(Resources(assets.path().string()));
    ASSERT_TRUE(audio.available());
    audio.PlayEffect("Sounds/tone.wav");
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.SetMusic("Sounds/tone.wav");
    audio.SetMusicVolume(0.25f);
    audio.PlayMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Passing -1 reads the volume without changing it. A quarter of the mixer's 128 is 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    audio.StopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, ABurstOfEffectsTakesOverTheOldestChannel) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdltest::TempDir assets;
    assets.Write("Sounds/a.wav", ToneWav());
    assets.Write("Sounds/b.wav", ToneWav());
    SdlAudio audio(Resources(assets.path().string()));
    ASSERT_TRUE(audio.available());
    // Passing -1 returns the number of channels and leaves it as it is.
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i) audio.PlayEffect("Sounds/a.wav");
    audio.PlayEffect("Sounds/b.wav");  // every channel is busy
    EXPECT_EQ(Mix_Playing(-1), channels);
    std::set<Mix_Chunk*> playing;
    // Counts distinct chunks, not channels. Two means that the plays of a.wav share one loaded
    // chunk and that b.wav has a channel; a dropped b.wav would leave one.
    for (int c = 0; c < channels; ++c) playing.insert(Mix_GetChunk(c));
    EXPECT_EQ(playing.size(), 2u) << "the newest sound did not get a channel";
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, NewTrackWhileMusicPlaysTakesOver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdltest::TempDir assets;
    assets.Write("Sounds/a.wav", ToneWav());
    assets.Write("Sounds/b.wav", ToneWav());
    SdlAudio audio(Resources(assets.path().string()));
    ASSERT_TRUE(audio.available());
    audio.SetMusic("Sounds/a.wav");
    audio.PlayMusic();
    // No second PlayMusic here: changing the clip during playback has to start the new one by
    // itself.
    audio.SetMusic("Sounds/b.wav");
    EXPECT_TRUE(audio.musicPlaying);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.StopMusic();
    audio.SetMusic("Sounds/a.wav");  // stopped: the new track waits for PlayMusic
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
