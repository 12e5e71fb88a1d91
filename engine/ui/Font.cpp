/*
 * Finds a TrueType file by name, reads it whole into memory and answers metric and bitmap queries
 * from it through stb_truetype. load() resolves the name to a path and fromFile() parses it,
 * setting face_ only once that has worked. The queries use face_ unchecked, so a Font made by its
 * constructor alone must not be queried.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

// The one translation unit that holds stb_truetype; static, so no other library's copy can clash.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// An unset or empty variable falls back to the standard directories. The search is not recursive,
// so each base gives three folders, deepest first: /usr/share yields fonts/truetype/dejavu,
// fonts/truetype, then fonts.
std::vector<std::filesystem::path> systemFontDirs() {
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::string dirs = env && *env ? env : "/usr/local/share:/usr/share";
    std::vector<std::filesystem::path> out;
    std::stringstream in(dirs);
    for (std::string dir; std::getline(in, dir, ':');) {
        if (dir.empty()) continue;
        const std::filesystem::path base = std::filesystem::path(dir) / "fonts";
        out.push_back(base / "truetype" / "dejavu");
        out.push_back(base / "truetype");
        out.push_back(base);
    }
    return out;
}

}  // namespace

struct Font::Face {
    // info keeps a pointer into these bytes, so they must live as long as it does and never be
    // resized after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // Font units to pixels: with 2048 units per em, size 16 gives 1/128.
    float scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

// Defined here because unique_ptr can destroy a Face only where the type is complete.
Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& name, const std::filesystem::path& resourcesDir) {
    if (!isPlainResourceName(name)) {
        logError("Font name \"{}\" is not a resource name", name);
        return nullptr;
    }
    // With an error code a failed lookup counts as not found instead of throwing.
    std::error_code ec;
    const auto own = resourcesDir / (name + ".ttf");
    // A file found here settles the result: if it fails to parse, the system folders are not
    // tried.
    if (std::filesystem::exists(own, ec)) return fromFile(own);
    // Resource folders mean nothing to the system, so only the last part of the name is looked up
    // there.
    const std::string file = std::filesystem::path(name).filename().string() + ".ttf";
    for (const auto& dir : systemFontDirs()) {
        if (std::filesystem::exists(dir / file, ec)) return fromFile(dir / file);
    }
    return nullptr;
}

std::shared_ptr<Font> Font::fromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        logError("Cannot read font {}", file.string());
        return nullptr;
    }
    // The stream was opened at its end, so its position is the size; a failed tellg gives -1 and
    // is rejected here too.
    const std::streamoff size = in.tellg();
    if (size < 12) {
        logError("{} is not a TrueType font", file.string());
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(face->data.data()), static_cast<std::streamsize>(face->data.size()));
    // Index 0 is the first font of a collection. A short read is caught just below; until then the
    // missing bytes are zeros from resize.
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (!in || offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        logError("{} is not a TrueType font", file.string());
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->face_ = std::move(face);
    return font;
}

// A codepoint the font lacks gets the advance of glyph 0, the missing-glyph box.
float Font::advance(char32_t codepoint, float size) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &adv, &lsb);
    return static_cast<float>(adv) * face_->scale(size);
}

// An adjustment to add to the left glyph's advance, negative when the pair moves closer.
float Font::kerning(char32_t left, char32_t right, float size) const {
    const int k = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * face_->scale(size);
}

FontLineMetrics Font::lineMetrics(float size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    const float s = face_->scale(size);
    return {static_cast<float>(ascent) * s, static_cast<float>(descent) * s, static_cast<float>(gap) * s};
}

GlyphBitmap Font::glyphBitmap(char32_t codepoint, float size) const {
    GlyphBitmap g;
    const float s = face_->scale(size);
    unsigned char* pixels =
        stbtt_GetCodepointBitmap(&face_->info, s, s, static_cast<int>(codepoint), &g.width, &g.height, &g.xoff, &g.yoff);
    // Glyphs without an outline, such as a space, have no pixels; the empty bitmap is normal and
    // advance() still moves the pen.
    if (!pixels) return {};
    g.alpha.assign(pixels, pixels + static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    // stb allocated the pixels, so they are copied out and handed back to it.
    stbtt_FreeBitmap(pixels, nullptr);
    return g;
}

}  // namespace engine
