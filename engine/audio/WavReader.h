#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Reads RIFF WAVE sounds: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, any number of
// channels (mixed down to mono, the way positional sources play them).
class WavReader {
public:
    // Null when the bytes are not a WAVE sound it understands (logged with the file's name).
    static std::shared_ptr<AudioClip> fromBytes(const std::vector<std::uint8_t>& bytes, const std::string& file);
};

}  // namespace engine
