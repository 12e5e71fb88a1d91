/*
 * Turns a label's string and style fields into styled runs, then measures or places them with the
 * fonts of the current UI module. Nothing is cached here, so a call reads the fields and the rect
 * afresh.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

TextLayoutResult layoutIn(const Text& t, glm::vec2 area, bool wrap) {
    const TextLayoutSettings settings{area, t.alignment, wrap, t.lineSpacing};
    return TextLayout::layout(t.runs(), settings, UiSystem::fontFor(false), UiSystem::fontFor(true));
}

glm::vec2 areaOf(const Text& t) {
    auto r = RectTransform::localRectOf(t.transform());
    return r ? r->size : glm::vec2(0.0f);
}

}  // namespace

Text::Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

std::vector<TextRun> Text::runs() const {
    const TextStyle base{color, bold, static_cast<float>(fontSize)};
    if (!richText) return {{text, base}};
    return RichText::parse(text, base);
}

TextLayoutResult Text::layout() const { return layoutIn(*this, areaOf(*this), wrap); }

glm::vec2 Text::preferredSize() const {
    const glm::vec2 area = areaOf(*this);
    // A width of 0 turns wrapping off. The height pass below wraps at the current rect width, so
    // that width must be settled first.
    const float width = layoutIn(*this, {0.0f, 0.0f}, false).extent.x;
    const float height = layoutIn(*this, {area.x, 0.0f}, wrap).extent.y;
    return {width, height};
}

}  // namespace engine
