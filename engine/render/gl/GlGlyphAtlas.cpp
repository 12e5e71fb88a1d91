/*
 * Packs glyph bitmaps into one square single-channel sheet and mirrors it in a texture. glyph()
 * draws into the CPU copy and widens a range of dirty rows, which upload() later sends, so
 * upload() must run before drawing with new glyphs. When packing fails, the sheet stays as it is
 * until clear() empties it.
 */
#include "engine/render/gl/GlGlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlContext.h"
#include "engine/ui/Font.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

namespace {
constexpr int kMaxPixelSize = 256;
}

GlGlyphAtlas::GlGlyphAtlas(int side)
    : side_(side), packer_({side, side}), pixels_(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0) {}

GlGlyphAtlas::~GlGlyphAtlas() {
    if (!GlContext::current()) return;
    if (texture_) glDeleteTextures(1, &texture_);
}

// Glyph pointers handed out earlier are invalid after this. The texture object is kept, and
// marking the full height dirty makes the next upload overwrite its old contents.
void GlGlyphAtlas::clear() {
    logInfo("The glyph atlas is full; it starts over");
    packer_.reset();
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    dirtyTop_ = 0;
    dirtyBottom_ = side_;
    full_ = false;
}

const GlGlyph* GlGlyphAtlas::glyph(const Font& font, char32_t codepoint, int pixelSize) {
    // Clamping before the key is built lets sizes 256 and 300 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const Key key{&font, codepoint, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    const GlyphBitmap bitmap = font.glyphBitmap(codepoint, static_cast<float>(pixelSize));
    // Blanks take no room in the atlas.
    if (bitmap.width <= 0 || bitmap.height <= 0) return &glyphs_.emplace(key, GlGlyph{}).first->second;
    const auto at = packer_.place(bitmap.width, bitmap.height);
    if (!at) {
        full_ = true;
        return nullptr;
    }
    for (int y = 0; y < bitmap.height; ++y)
        std::copy_n(bitmap.alpha.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.width, bitmap.width,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(at->y + y) * side_ + at->x);
    // Equal bounds mean nothing is dirty. Without this snap, a first glyph at row 40 with height
    // 12 would mark rows 0 to 52 instead of 40 to 52.
    if (dirtyTop_ == dirtyBottom_) dirtyTop_ = dirtyBottom_ = at->y;
    dirtyTop_ = std::min(dirtyTop_, at->y);
    dirtyBottom_ = std::max(dirtyBottom_, at->y + bitmap.height);
    const float s = static_cast<float>(side_);
    GlGlyph g;
    // On a side of 512, a 16 by 24 glyph at (64, 128) starts at uv (0.125, 0.25).
    g.uvMin = glm::vec2(*at) / s;
    g.uvMax = glm::vec2(*at + glm::ivec2(bitmap.width, bitmap.height)) / s;
    g.size = {bitmap.width, bitmap.height};
    g.offset = {bitmap.xoff, bitmap.yoff};
    return &glyphs_.emplace(key, g).first->second;
}

void GlGlyphAtlas::upload() {
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Rows are tightly packed bytes; the default alignment of 4 would misread them when the
        // side is not a multiple of four.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side_, side_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        dirtyTop_ = dirtyBottom_ = 0;
        return;
    }
    if (dirtyTop_ == dirtyBottom_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sending full-width rows keeps the source contiguous, so an offset to the first dirty row is
    // enough.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, side_, dirtyBottom_ - dirtyTop_, GL_RED, GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<std::ptrdiff_t>(dirtyTop_) * side_);
    dirtyTop_ = dirtyBottom_ = 0;
}

}  // namespace engine
