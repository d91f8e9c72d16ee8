// The sounds the game plays are files under assets/Sounds, made by tools/audio/make_sounds.py.
// Every clip the game names must be there and be a file the mixer can open: effects as 16-bit
// PCM WAV that is neither silent nor clipped, music as Ogg Vorbis loops of a sensible length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/level_manager.h"
#include "ui/sound_base.h"

namespace fs = std::filesystem;

namespace {

// The build fixes the assets folder through this macro, and the clip names are joined to it as
// relative paths.
const fs::path kAssets = GEMFALL_ASSETS_DIR;

// Reads four bytes, lowest first, as RIFF and Ogg store their numbers: 44 AC 00 00 gives 44100.
// The cast to uint8_t keeps bytes above 0x7f from turning negative. Callers must make sure that
// all four bytes exist.
uint32_t U32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}
// The low half comes first in the file, so the high half is read four bytes further on.
uint64_t U64(const std::string& b, size_t at) {
    return static_cast<uint64_t>(U32(b, at + 4)) << 32 | U32(b, at);
}

// What is wrong with a WAV effect, or "" when the game can play it as it is.
std::string WavProblem(const std::string& b) {
    // The length is tested first, because compare throws when its position lies past the end of
    // the string.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return "not a RIFF/WAVE file";
    // The RIFF size leaves out the eight bytes of its own id and length. With 8ull the sum is made
    // in 64 bits, so a size near the 32-bit limit cannot wrap round and match.
    if (U32(b, 4) + 8ull != b.size()) return "RIFF size does not match the file";
    bool haveFormat = false;
    int channels = 0, rate = 0;
    // Walks from chunk to chunk, each a four-byte id, a four-byte size and a body. The first data
    // chunk settles the result, so whatever follows it is not looked at.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = U32(b, at + 4), body = at + 8;
        // This check comes before the body is used, so that the reads below stay inside the
        // string.
        if (body + size > b.size()) return "chunk \"" + id + "\" runs past the end";
        if (id == "fmt ") {
            // The fields read below reach up to byte 15 of the body.
            if (size < 16) return "fmt chunk too short";
            channels = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            // Format 1 is PCM, and the field at offset 14 is the number of bits per sample.
            if (U16(b, body) != 1 || U16(b, body + 14) != 16) return "not 16-bit PCM";
            if (channels < 1 || channels > 2) return "not mono or stereo";
            if (rate != 22050 && rate != 44100) return "rate " + std::to_string(rate);
            // A 16-bit frame takes two bytes per channel, and the byte rate is that times the
            // sample rate: 44100 Hz stereo needs 4 and 176400.
            if (U16(b, body + 12) != channels * 2 || U32(b, body + 8) != rate * channels * 2u)
                return "inconsistent fmt chunk";
            haveFormat = true;
        } else if (id == "data") {
            // Without a format, channels and rate are still 0, and the divisions below would
            // divide by zero.
            if (!haveFormat) return "data before fmt";
            // For example, 8820 bytes of mono are 4410 frames, or 0.1 s at 44100 Hz.
            const size_t frames = size / (2 * channels);
            const double seconds = static_cast<double>(frames) / rate;
            if (seconds < 0.02 || seconds > 3.0) return "lasts " + std::to_string(seconds) + " s";
            int peak = 0;
            // The bound i + 1 leaves out an odd last byte, which is only half a sample.
            for (size_t i = body; i + 1 < body + size; i += 2)
                peak = std::max(peak, std::abs(static_cast<int16_t>(U16(b, i))));
            // Full scale is 32768 and -40 dB is a hundredth of it, 327.68, so 328 is the lowest
            // whole peak that passes.
            if (peak < 328) return "silent (peak below -40 dBFS)";
            // The absolute value is taken as an int, so a sample of -32768 becomes 32768 and
            // counts as clipped as well.
            if (peak >= 32767) return "clipped";
            return "";
        }
        // Chunks begin at even offsets: a body of odd size is followed by a pad byte that its size
        // does not count, so 5 bytes take up 6.
        at = body + size + (size & 1);
    }
    return haveFormat ? "no data chunk" : "no fmt chunk";
}

// What is wrong with an Ogg Vorbis music loop, or "".
std::string OggProblem(const std::string& b) {
    // The first page holds only the identification header of the stream.
    if (b.size() < 58 || b.compare(0, 4, "OggS") != 0) return "not an Ogg file";
    // Byte 4 is the version of the page format, and bit 0x02 of byte 5 marks the first page of a
    // stream.
    if (b[4] != 0 || (b[5] & 0x02) == 0) return "first page does not begin a stream";
    // A page header has 27 fixed bytes and then one length byte per segment, with the number of
    // segments in byte 26. With one segment the packet begins at 28.
    const size_t packet = 27 + static_cast<uint8_t>(b[26]);
    // The identification header is 30 bytes long; requiring all of it keeps the channel and rate
    // reads below inside the string.
    if (packet + 30 > b.size() || b.compare(packet, 7, "\x01vorbis") != 0)
        return "not a Vorbis stream";
    const int channels = static_cast<uint8_t>(b[packet + 11]);
    const uint32_t rate = U32(b, packet + 12);
    if (channels < 1 || channels > 2) return "not mono or stereo";
    if (rate != 22050 && rate != 44100) return "rate " + std::to_string(rate);
    // The last page tells how many samples the stream has in all.
    const size_t last = b.rfind("OggS");
    // The search always finds a page, since the file begins with one. Bit 0x04 marks the last page
    // of a stream, and a cut file ends on a page without it.
    if (last + 27 > b.size() || (b[last + 5] & 0x04) == 0) return "stream is cut short";
    // Offset 6 holds the page's granule position, which in Vorbis counts samples per channel, so
    // dividing by the rate gives seconds: 1323000 at 44100 Hz are 30 s.
    const double seconds = static_cast<double>(U64(b, last + 6)) / rate;
    if (seconds < 20.0 || seconds > 60.0) return "lasts " + std::to_string(seconds) + " s";
    return "";
}

std::string ClipProblem(const fs::path& file) {
    if (!fs::is_regular_file(file)) return "missing";
    // A file that cannot be opened yields no bytes, which the format check then reports as a wrong
    // header.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (file.extension() == ".wav") return WavProblem(bytes);
    if (file.extension() == ".ogg") return OggProblem(bytes);
    return "neither .wav nor .ogg";
}

// Every clip SoundClips names (a new member needs adding here).
std::vector<std::string> EffectClips(const gemfall::SoundClips& c) {
    std::vector<std::string> all{c.click,
                                 c.cash,
                                 c.wrongMatch,
                                 c.noMatch,
                                 c.strippedExplosion,
                                 c.destroyPackage,
                                 c.explosion,
                                 c.colorBombExpl,
                                 c.appearStipedColorBomb,
                                 c.appearPackage,
                                 c.getStarIngr,
                                 c.blockDestroy,
                                 c.boostBomb,
                                 c.boostColorReplace,
                                 c.timeOut,
                                 c.alert};
    for (const auto* list : {&c.swish, &c.gameOver, &c.star, &c.destroy, &c.drop, &c.complete})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

TEST(SoundAssets, EveryEffectTheGamePlaysIsAPlayableWav) {
    const auto clips = EffectClips(gemfall::SoundClips{});
    // The 16 single clips leave 15 for the six lists. Without this count a list that became empty
    // would pass unnoticed.
    ASSERT_EQ(clips.size(), 31u);
    for (const auto& clip : clips) {
        EXPECT_EQ(ClipProblem(kAssets / clip), "") << clip;
    }
}

TEST(SoundAssets, BothMusicTracksAreLoopsTheMixerCanStream) {
    const gemfall::LevelManager manager;
    for (const auto& track : manager.musicTracks) {
        EXPECT_EQ(ClipProblem(kAssets / track), "") << track;
    }
}

// A valid WAV header and data for `samples`, which tests then spoil one way or another.
std::string Wav(const std::vector<int16_t>& samples, uint16_t bits = 16, uint32_t rate = 44100) {
    std::string w;
    auto u32 = [&w](uint32_t v) {
        for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i));
    };
    auto u16 = [&w](uint16_t v) {
        w += static_cast<char>(v);
        w += static_cast<char>(v >> 8);
    };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    w += "RIFF";
    // The header is 44 bytes long, and the RIFF size leaves out the first 8 of them.
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    // PCM, then one channel. The byte rate and block size below are those of 16-bit mono whatever
    // `bits` is, so passing 8 spoils just that one field.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(bits);
    w += "data";
    u32(bytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return w;
}

// A square wave that changes sign every 20 samples, so its peak is exactly the amplitude. The
// default 4410 samples last 0.1 s at 44100 Hz, well within the accepted lengths.
std::vector<int16_t> Tone(int16_t amplitude, size_t count = 4410) {
    std::vector<int16_t> s(count);
    for (size_t i = 0; i < count; ++i)
        s[i] = (i / 20) % 2 ? amplitude : static_cast<int16_t>(-amplitude);
    return s;
}

TEST(SoundAssets, TheWavCheckAcceptsAGoodClipAndNamesEachFault) {
    const std::string good = Wav(Tone(12000));
    std::string shortened = good;
    // The header still holds the old size, so the mismatch is reported before a chunk is read.
    shortened.resize(good.size() - 100);
    std::string lyingData = good;
    // The length 8820 is 0x2274; its new low byte makes it 0x22ff, or 8959, while the RIFF size
    // still matches the file.
    lyingData[40] = static_cast<char>(0xff);  // data length past the end
    struct Case {
        const char* name;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"good", good, ""},
        {"empty", "", "not a RIFF/WAVE file"},
        {"cut short", shortened, "RIFF size does not match the file"},
        {"data past the end", lyingData, "chunk \"data\" runs past the end"},
        {"8-bit", Wav(Tone(12000), 8), "not 16-bit PCM"},
        {"odd rate", Wav(Tone(12000), 16, 8000), "rate 8000"},
        {"silent", Wav(Tone(0)), "silent (peak below -40 dBFS)"},
        {"clipped", Wav(Tone(32767)), "clipped"},
        {"too short", Wav(Tone(12000, 200)), "lasts 0.004535 s"},
    };
    // The last case has 200 samples, 200 / 44100 s, which to_string prints with six decimals as
    // 0.004535.
    for (const auto& c : cases) EXPECT_EQ(WavProblem(c.bytes), c.problem) << c.name;
}

TEST(SoundAssets, TheOggCheckRejectsWhatIsNotAVorbisStream) {
    const std::string wav = Wav(Tone(12000));
    // With one segment the packet starts at 28 and needs 30 bytes, so 80 bytes pass each length
    // check and only the packet's name is left to fail.
    std::string page(80, '\0');
    page.replace(0, 4, "OggS");
    page[5] = 0x02;  // begins a stream
    page[26] = 1;    // one segment ...
    page.replace(28, 7, "\x01opus!!");
    EXPECT_EQ(OggProblem(wav), "not an Ogg file");
    EXPECT_EQ(OggProblem(page), "not a Vorbis stream");

    // The first half of a real track: it has no closing page, so its length is unknown.
    std::ifstream in(kAssets / gemfall::LevelManager{}.musicTracks[0], std::ios::binary);
    std::string track{std::istreambuf_iterator<char>(in), {}};
    // An unreadable track would give an empty string; stopping here shows that cause instead of a
    // format error.
    ASSERT_GT(track.size(), 1000u);
    EXPECT_EQ(OggProblem(track), "");
    track.resize(track.size() / 2);
    EXPECT_EQ(OggProblem(track), "stream is cut short");
    EXPECT_EQ(ClipProblem(kAssets / "Sounds" / "no_such_clip.wav"), "missing");
}

}  // namespace
