/*
 * Checks the pixel buffer against the image size, puts the rows in top-down order if needed and
 * lets stb_image_write encode and save them.
 */
#include "engine/platform/PngWriter.h"

#include "engine/core/Log.h"

#include <algorithm>

// Static, so another library that embeds stb_image_write keeps its own copy without a clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool PngWriter::write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                      bool bottomUp) {
    // The sign tests come first, as a negative size would turn huge in the cast. Widening before
    // the product avoids int overflow; a 2x3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        logError("Screenshot {}: {} bytes do not make a {}x{} image", file.string(), rgba.size(), width, height);
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rows;
    const std::uint8_t* pixels = rgba.data();
    if (bottomUp) {
        rows.resize(rgba.size());
        // With height 3 the rows are taken in the order 2, 1, 0. The copy must live until the
        // write is done, because pixels points into it.
        for (int y = 0; y < height; ++y)
            std::copy_n(rgba.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride, rows.data() + y * stride);
        pixels = rows.data();
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, pixels, static_cast<int>(stride))) {
        logError("Screenshot {}: the file could not be written", file.string());
        return false;
    }
    return true;
}

}  // namespace engine
