/*
 * Decodes a whole Ogg Vorbis file held in memory to 16-bit samples, then averages the channels of
 * each frame into one float and builds a clip from the result.
 */
#include "engine/audio/VorbisReader.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <climits>
#include <cstdlib>

// The decoder's code lives in the system's stb library; this is its declarations only.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

std::shared_ptr<AudioClip> VorbisReader::fromBytes(const std::vector<std::uint8_t>& bytes, const std::string& file) {
    // The decoder takes the length as an int, so a larger size is turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        logError("{}: not an Ogg Vorbis sound", file);
        return nullptr;
    }
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &decoded);
    if (frames <= 0 || channels <= 0 || sampleRate <= 0 || !decoded) {
        // free() accepts null, so one exit serves a failed decode and an empty one.
        std::free(decoded);
        logError("{}: not an Ogg Vorbis sound, or it has no samples", file);
        return nullptr;
    }
    std::vector<float> mono(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) sum += static_cast<float>(decoded[i * static_cast<std::size_t>(channels) + c]);
        // Scales and averages in one division: a stereo frame of 16384 and 0 gives 16384 / 65536 =
        // 0.25.
        mono[i] = sum / (32768.0f * static_cast<float>(channels));
    }
    std::free(decoded);
    return std::make_shared<AudioClip>(std::move(mono), sampleRate);
}

}  // namespace engine
