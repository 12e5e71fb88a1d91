#pragma once
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiDrawList.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Font;

struct TextLayoutSettings {
    glm::vec2 area{0.0f};  // the rect to fill; a width of 0 or less never wraps
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

struct TextLayoutResult {
    std::vector<UiGlyph> glyphs;
    glm::vec2 extent{0.0f};  // widest line and the height of all lines
};

// Places styled runs in lines: word wrap at the area's width, explicit line breaks, kerning, and
// alignment inside the area. Without a font every glyph measures as a box of 0.6 em by 1 em.
class TextLayout {
public:
    static TextLayoutResult layout(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, const Font* regular,
                                   const Font* bold);
    // UTF-8 to code points; a malformed byte reads as U+FFFD.
    static std::vector<char32_t> decode(const std::string& utf8);
};

}  // namespace engine
