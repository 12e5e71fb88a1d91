/*
 * Parses a RIFF WAVE file held in memory and averages its channels into mono floats. fromBytes()
 * first walks the chunks, noting the format and where the samples lie, and only then checks the
 * format and converts, so the two chunks may come in either order. sampleAt() relies on
 * checkFormat() having passed. A failure is logged and gives null.
 */
#include "engine/audio/WavReader.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Put together byte by byte, so the file's little-endian order reads the same on any machine and p
// needs no alignment.
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// One sample at `p` in -1..1.
float sampleAt(const std::uint8_t* p, const Format& f) {
    if (f.tag == kFloat) {
        float v = 0.0f;
        std::memcpy(&v, p, sizeof v);
        // NaN and infinity become 0, so one bad value does not spoil the average of its frame.
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    switch (f.bits) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.0f;
    case 24: {
        std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
        // Carries the sign of a 24-bit value into 32 bits: 0xFFFFFF becomes -1, not 16777215.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(u32(p))) / 2147483648.0f;
    }
}

// An empty message when the format is one this reader plays.
std::string checkFormat(const Format& f) {
    if (f.tag != kPcm && f.tag != kFloat) return "only integer PCM and 32-bit float samples are read";
    if (f.tag == kPcm && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
        return "integer samples must have 8, 16, 24 or 32 bits";
    if (f.tag == kFloat && f.bits != 32) return "float samples must have 32 bits";
    if (f.channels < 1 || f.channels > 8) return "expected 1 to 8 channels";
    if (f.sampleRate < 1000 || f.sampleRate > 192000) return "the sample rate must be from 1000 to 192000";
    return {};
}

}  // namespace

std::shared_ptr<AudioClip> WavReader::fromBytes(const std::vector<std::uint8_t>& bytes, const std::string& file) {
    const std::uint8_t* b = bytes.data();
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        logError("{}: not a RIFF WAVE sound", file);
        return nullptr;
    }
    Format format;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = u32(b + at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, whereas
        // adding a huge size to body could on a 32-bit size_t.
        if (size > bytes.size() - body) {
            logError("{}: the chunk \"{}\" at byte {} runs past the end of the file", file,
                     std::string(reinterpret_cast<const char*>(b + at), 4), at);
            return nullptr;
        }
        if (std::memcmp(b + at, "fmt ", 4) == 0 && size >= 16) {
            format.tag = u16(b + body);
            format.channels = u16(b + body + 2);
            // A rate too large for an int turns negative here and is then refused by
            // checkFormat().
            format.sampleRate = static_cast<int>(u32(b + body + 4));
            format.bits = u16(b + body + 14);
            // The extensible format keeps the real tag at the start of its sub-format field, 24
            // bytes in, so at least 26 bytes are needed. In a shorter chunk the tag stays
            // kExtensible and checkFormat() refuses it.
            if (format.tag == kExtensible && size >= 26) format.tag = u16(b + body + 24);
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            data = b + body;
            dataSize = size;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6. Landing past the end
        // just ends the loop.
        at = body + size + (size & 1u);
    }
    if (format.tag == 0 || !data) {
        logError("{}: a WAVE sound needs a \"fmt \" and a \"data\" chunk", file);
        return nullptr;
    }
    if (const std::string problem = checkFormat(format); !problem.empty()) {
        logError("{}: {}", file, problem);
        return nullptr;
    }
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bits / 8);
    const std::size_t frame = bytesPerSample * static_cast<std::size_t>(format.channels);
    // checkFormat() has ruled out a frame of 0 bytes. An incomplete last frame is dropped: 10
    // bytes of 16-bit stereo make 2 frames of 4 bytes.
    const std::size_t frames = dataSize / frame;
    if (frames == 0) {
        logError("{}: the sound has no samples", file);
        return nullptr;
    }
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < format.channels; ++c) sum += sampleAt(data + i * frame + c * bytesPerSample, format);
        mono[i] = sum / static_cast<float>(format.channels);
    }
    return std::make_shared<AudioClip>(std::move(mono), format.sampleRate);
}

}  // namespace engine
