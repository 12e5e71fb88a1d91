#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Writes RGBA pixels as a PNG file (screenshots).
class PngWriter {
public:
    // `bottomUp`: the first row is the bottom of the image, as OpenGL reads it back.
    // False, with a logged error, when the pixels do not fit the size or the file cannot be written.
    static bool write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                      bool bottomUp);
};

}  // namespace engine
