#pragma once
#include "engine/render/gl/GlGlyphAtlas.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlVertexArray.h"
#include "engine/ui/UiDrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// Draws the canvases over the world: images as shapes worked out per pixel (rect, rounded rect,
// circle, with their icon), cut to their fill, and texts from the glyph atlas; all in one draw
// call while the atlas holds.
class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool init();
    void draw(const std::vector<UiCanvasDrawList>& canvases, glm::ivec2 screen);
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 local;
        glm::vec4 color;
        glm::vec4 shape;
        glm::vec4 iconColor;
        glm::vec2 icon;
        glm::vec4 clip;
    };

    // False when the glyph atlas filled up on the way.
    bool build(const std::vector<UiCanvasDrawList>& canvases);
    void addImage(const UiDrawItem& item);
    bool addText(const UiDrawItem& item, float scaleFactor);
    void addGlyphBox(const UiDrawItem& item, const UiGlyph& g);
    void makeIconTexture();

    GlProgram program_;
    GlVertexArray array_;
    unsigned iconTexture_ = 0;
    std::size_t capacity_ = 0;
    int screenSizeUniform_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<glm::vec2> fill_;  // the current image's fill triangles
    GlGlyphAtlas atlas_;
    int drawCalls_ = 0;
};

}  // namespace engine
