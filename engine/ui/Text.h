#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {

// A label in DejaVu Sans (bold: DejaVu Sans Bold), measured with the font's real metrics in
// headless mode too. fontSize is the em size in canvas units.
class Text : public Graphic {
public:
    Text();

    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;

    // The styled runs: the markup read when richText is on, else the text as it is.
    std::vector<TextRun> runs() const;
    // The glyphs placed in the element's rect.
    TextLayoutResult layout() const;
    // The width without wrapping and the height wrapped at the rect's width.
    glm::vec2 preferredSize() const;

    BOOST_DESCRIBE_CLASS(Text, (Graphic), (text, fontSize, bold, alignment, richText, wrap, lineSpacing), (), ())
};

}  // namespace engine
