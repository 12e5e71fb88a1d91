#pragma once
#include "engine/core/Asset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Vertical metrics of a line at one size, in pixels; descent is negative.
struct FontLineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float height() const { return ascent - descent + lineGap; }
};

// A glyph rendered to 8-bit coverage; (xoff, yoff) place its top left relative to the pen on the
// baseline, y down.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    std::vector<unsigned char> alpha;
};

// A TrueType font (stb_truetype). Sizes are em sizes in pixels, as a text's font size.
class Font : public Asset {
public:
    Font();
    ~Font() override;

    // "Fonts/DejaVuSans" → DejaVuSans.ttf from the game's resources, else from the system's font
    // folders (the XDG data directories). Null when there is none.
    static std::shared_ptr<Font> load(const std::string& name, const std::filesystem::path& resourcesDir);
    // Null, with a logged error, when the file cannot be read or is not a font.
    static std::shared_ptr<Font> fromFile(const std::filesystem::path& file);

    float advance(char32_t codepoint, float size) const;
    float kerning(char32_t left, char32_t right, float size) const;
    FontLineMetrics lineMetrics(float size) const;
    GlyphBitmap glyphBitmap(char32_t codepoint, float size) const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace engine
