#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Font;
class GameObject;
class Sprite;

// One glyph of a laid-out text: the pen position on the baseline in the element's rect space
// (origin top left, y down, canvas units). The renderer rasterises it with Font::glyphBitmap.
struct UiGlyph {
    char32_t codepoint = 0;
    bool bold = false;
    float size = 14.0f;
    glm::vec2 origin{0.0f};
    float advance = 0.0f;
    Color color;
};

// One thing to draw, in draw order. `toScreen` maps the rect space (origin top left, y down,
// canvas units, `size` wide and high) to screen pixels (origin top left), rotation and scale
// included. Colours already carry the canvas groups' alpha and a button's tint.
struct UiDrawItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    Ref<GameObject> object;
    glm::mat3 toScreen{1.0f};
    glm::vec2 size{0.0f};
    std::array<glm::vec2, 4> corners{};  // screen pixels: top left, top right, bottom right, bottom left
    std::optional<glm::vec4> clip;       // screen pixels [x, y, width, height] outside which nothing shows
    Color color;
    // Images: the recipe to draw (null: a plain rect in `color`; its own colour is already in `color`).
    const Sprite* sprite = nullptr;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Texts: glyphs in rect space; the fonts to draw them with (null: draw each glyph as a box).
    std::vector<UiGlyph> glyphs;
    const Font* regularFont = nullptr;
    const Font* boldFont = nullptr;
};

struct UiCanvasDrawList {
    const Canvas* canvas = nullptr;
    int sortingOrder = 0;
    float scaleFactor = 1.0f;  // screen pixels per canvas unit: rasterise glyphs at size * scaleFactor
    std::vector<UiDrawItem> items;
};

}  // namespace engine
