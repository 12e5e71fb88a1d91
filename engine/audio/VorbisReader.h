#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Reads Ogg Vorbis sounds (through stb_vorbis), mixed down to mono.
class VorbisReader {
public:
    // Null when the bytes are not an Ogg Vorbis sound (logged with the file's name).
    static std::shared_ptr<AudioClip> fromBytes(const std::vector<std::uint8_t>& bytes, const std::string& file);
};

}  // namespace engine
