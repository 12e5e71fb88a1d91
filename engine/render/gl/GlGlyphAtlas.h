#pragma once
#include "engine/render/gl/ShelfPacker.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

class Font;

// Where a rasterised glyph sits in the atlas, and how it sits against the pen (pixels, y down).
struct GlGlyph {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 offset{0.0f};
};

// UI text's glyphs, rasterised once per font, code point and pixel size into one 8-bit texture.
// When the atlas is full it starts over; the texts of that frame are laid in again.
class GlGlyphAtlas {
public:
    explicit GlGlyphAtlas(int side = 1024);
    ~GlGlyphAtlas();
    GlGlyphAtlas(const GlGlyphAtlas&) = delete;
    GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;

    // Null when the glyph no longer fits (the atlas is then full()).
    const GlGlyph* glyph(const Font& font, char32_t codepoint, int pixelSize);
    bool full() const { return full_; }
    void clear();
    // Sends the glyphs added since the last upload to the texture (made on first use).
    void upload();
    unsigned texture() const { return texture_; }

private:
    using Key = std::tuple<const Font*, char32_t, int>;

    int side_;
    ShelfPacker packer_;
    std::vector<std::uint8_t> pixels_;
    std::map<Key, GlGlyph> glyphs_;
    int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows [top, bottom) not yet on the GPU
    bool full_ = false;
    unsigned texture_ = 0;
};

}  // namespace engine
