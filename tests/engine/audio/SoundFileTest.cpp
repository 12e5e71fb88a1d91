/*
 * Builds small sound files in memory and checks how they are read: WavReader and VorbisReader
 * straight from bytes, and AudioClip assets by name through Resources::loadAsset. put16 and put32
 * lay down the numbers, wav() assembles a whole RIFF file from them, and repeat() and float32()
 * supply its sample bytes. The refusal tests check both halves of a failure: no clip comes back,
 * and the log holds an error naming the file or clip. The LogCapture has to exist before the call
 * whose message it should catch.
 */
#include "AudioFixture.h"

#include "engine/audio/VorbisReader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/LogCapture.h"

#include <cstdint>
#include <cstring>

using engine::AudioClip;

namespace {

// Low byte first, as RIFF stores its numbers: 0x1234 is appended as 34 12. Shifting and masking
// gives this order on any host.
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}

// A RIFF WAVE file with the given format and sample bytes.
std::string wav(std::uint16_t tag, int channels, int rate, int bits, const std::string& data) {
    std::string fmt;
    put16(fmt, tag);
    put16(fmt, static_cast<std::uint16_t>(channels));
    put32(fmt, static_cast<std::uint32_t>(rate));
    // Bytes per second: 8000 Hz in 16-bit stereo gives 8000 * 2 * 16 / 8 = 32000. Dividing last
    // keeps sample sizes below 8 bits from rounding to zero here.
    put32(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
    put16(fmt, static_cast<std::uint16_t>(bits));
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    // A chunk the reader must step over, with an odd size and its pad byte.
    body += "LIST";
    // The size counts the three letters and not the pad byte, so a reader has to round 3 up to 4
    // to land on the "data" chunk.
    put32(body, 3);
    body += std::string("abc\0", 4);
    body += "data";
    // No pad byte follows the samples, so callers pass data of even length; ten 24-bit samples,
    // for instance, make 30 bytes.
    put32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string out = "RIFF";
    put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

std::string repeat(const std::string& frame, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += frame;
    return out;
}

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Copies the bits as they lie in memory, which matches the file's byte order on a little-endian
// host.
std::string float32(float v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}

}  // namespace

TEST_F(AudioTest, WavClipLoadsByNameMixedDownToMono) {
    // 16-bit stereo: left +0.5, right -0.25.
    std::string frame;
    put16(frame, 16384);
    // The cast keeps the two's complement bits, so -8192 is stored as 0xE000 and reads back as
    // -8192 / 32768 = -0.25.
    put16(frame, static_cast<std::uint16_t>(-8192));
    writeFile("audio/Test/Beep.wav", wav(1, 2, 8000, 16, repeat(frame, 100)));

    auto clip = engine::Resources::loadAsset<AudioClip>("Test/Beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Test/Beep");
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_EQ(clip->sampleCount(), 100);
    // 100 frames at 8000 per second last 100 / 8000 = 0.0125 s; counting both channels as samples
    // would double it.
    EXPECT_NEAR(clip->length(), 0.0125f, 1e-6f);
    // The mono value is the mean of the channels, (0.5 - 0.25) / 2 = 0.125. All frames are alike,
    // so the index is arbitrary.
    EXPECT_NEAR(clip->samples()[42], 0.125f, 1e-4f);
}

TEST(WavReader, ReadsEverySampleFormat) {
    struct Case {
        const char* what;
        std::uint16_t tag;
        int bits;
        std::string sample;
        float expected;
    };
    // 8-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5. The wider
    // integers are signed: 0xC00000 is -0.5 of the 24-bit range and 0x40000000 is half of the
    // 32-bit one. The string lengths are spelled out because the bytes include zeros, which would
    // end a plain literal early.
    const std::vector<Case> cases = {
        {"8-bit", 1, 8, std::string(1, static_cast<char>(192)), 0.5f},
        {"24-bit", 1, 24, std::string("\x00\x00\xC0", 3), -0.5f},
        {"32-bit", 1, 32, std::string("\x00\x00\x00\x40", 4), 0.5f},
        {"float", 3, 32, float32(-0.75f), -0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = engine::WavReader::fromBytes(bytesOf(wav(c.tag, 1, 22050, c.bits, repeat(c.sample, 10))), "x.wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleCount(), 10);
        EXPECT_NEAR(clip->samples()[5], c.expected, 1e-4f);
    }
}

TEST(WavReader, BrokenFilesAreRefusedWithTheirName) {
    const std::string good = wav(1, 1, 8000, 16, std::string(20, '\0'));
    // Drops 6 of the 20 sample bytes while the chunk header still promises 20.
    std::string truncated = good.substr(0, good.size() - 6);
    std::string noData = good;
    // The replacement has the same length, so all chunk sizes stay right and the file is well
    // formed except that no chunk is called "data".
    noData.replace(noData.find("data"), 4, "junk");
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"empty", "", "bad.wav: not a RIFF WAVE sound"},
        {"text", "hello, this is not a sound at all", "bad.wav: not a RIFF WAVE sound"},
        {"truncated", truncated, "bad.wav: the chunk \"data\""},
        {"no data", noData, "bad.wav: a WAVE sound needs"},
        {"compressed", wav(2, 1, 8000, 4, std::string(20, '\0')), "bad.wav: only integer PCM"},
        {"no channels", wav(1, 0, 8000, 16, std::string(20, '\0')), "bad.wav: expected 1 to 8 channels"},
        {"no samples", wav(1, 1, 8000, 16, ""), "bad.wav: the sound has no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the message of an earlier case cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_FALSE(engine::WavReader::fromBytes(bytesOf(c.bytes), "bad.wav"));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.expected));
    }
}

TEST(VorbisReader, NotAnOggFileIsRefusedWithItsName) {
    engine::LogCapture log;
    // Starts with the four letters that open an Ogg page, so a check of those alone would let it
    // through.
    EXPECT_FALSE(engine::VorbisReader::fromBytes(bytesOf("OggS but nothing after it"), "bad.ogg"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "bad.ogg: not an Ogg Vorbis sound"));
}

TEST_F(AudioTest, MissingOrUnsafeClipNamesLoadNothingAndSayWhich) {
    writeFile("audio/Broken.json", "{\"parts\": [ {\"type\": ");
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::loadAsset<AudioClip>("NoSuchSound"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "audio clip \"NoSuchSound\" not found"));
    EXPECT_FALSE(engine::Resources::loadAsset<AudioClip>("Broken"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Broken.json is not valid JSON"));
    // This file does exist, one level above the audio folder, so the refusal below has to come
    // from the name and not from a missing file.
    writeFile("Secret.json", R"({"parts": [{"type": "tone"}]})");
    EXPECT_FALSE(engine::Resources::loadAsset<AudioClip>("../Secret"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"../Secret\" is not a name inside the audio folder"));
}
