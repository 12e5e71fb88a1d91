/*
 * Turns the canvases' draw lists into one triangle list per frame and draws it with a single
 * program. draw() calls build(), which walks canvases and items in order while addImage and
 * addText append to vertices_; that order is the paint order, as depth testing is off. What a
 * shape needs travels in its vertices, so images, icons and glyphs can share the call, with the
 * glyph atlas on texture unit 0 and the icon strip on unit 1. init() has to run first, with a GL
 * context current.
 */
#include "engine/render/gl/GlUiPass.h"

#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/ImageFillGeometry.h"
#include "engine/render/gl/SpriteRaster.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr int kIconSide = 64;
// SpriteRaster::rgba uses the same share, written there as 1.2 of the half side, so an icon keeps
// its proportion in both.
constexpr float kIconShare = 0.6f;  // of the image's shorter side
const glm::vec4 kNoClip{-1.0f};

// Travels to the shader as a float in shape.x, so these numbers have to agree with the ui shaders.
enum ShapeKind { kRect = 0, kRoundedRect = 1, kEllipse = 2, kGlyph = 3 };

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

glm::vec2 toScreen(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

// The position in Sprite::iconNames() is also the icon's place in the strip that makeIconTexture()
// lays out; -1 for a name not listed.
int iconIndex(const std::string& icon) {
    const auto& names = Sprite::iconNames();
    auto it = std::find(names.begin(), names.end(), icon);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

GlUiPass::~GlUiPass() {
    if (!GlContext::current()) return;
    if (iconTexture_) glDeleteTextures(1, &iconTexture_);
}

bool GlUiPass::init() {
    if (!program_.build("ui", GlShaderSources::uiVertex(), GlShaderSources::uiFragment())) return false;
    array_.create(sizeof(Vertex), false);
    // create() leaves the array and its buffer bound, which these calls rely on. A field added to
    // Vertex needs its own attribute here and an input in the shader.
    array_.floatAttribute(0, 2, offsetof(Vertex, position));
    array_.floatAttribute(1, 2, offsetof(Vertex, local));
    array_.floatAttribute(2, 4, offsetof(Vertex, color));
    array_.floatAttribute(3, 4, offsetof(Vertex, shape));
    array_.floatAttribute(4, 4, offsetof(Vertex, iconColor));
    array_.floatAttribute(5, 2, offsetof(Vertex, icon));
    array_.floatAttribute(6, 4, offsetof(Vertex, clip));
    glBindVertexArray(0);
    makeIconTexture();
    // glUniform calls write to the program in use, so this comes first. Units 0 and 1 are the ones
    // draw() binds.
    program_.use();
    glUniform1i(program_.uniform("u_glyphs"), 0);
    glUniform1i(program_.uniform("u_icons"), 1);
    glUniform1f(program_.uniform("u_iconCount"), static_cast<float>(Sprite::iconNames().size()));
    screenSizeUniform_ = program_.uniform("u_screenSize");
    return true;
}

// Every icon side by side in one strip.
void GlUiPass::makeIconTexture() {
    const auto& names = Sprite::iconNames();
    const int width = kIconSide * static_cast<int>(names.size());
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(width) * kIconSide, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto mask = SpriteRaster::iconCoverage(names[i], kIconSide);
        // The strip's rows run across all icons, so an icon is copied row by row. With five names
        // the width is 320, and row 3 of icon 2 starts at 3 * 320 + 2 * 64 = 1088.
        for (int y = 0; y < kIconSide; ++y)
            std::copy_n(mask.begin() + y * kIconSide, kIconSide,
                        strip.begin() + static_cast<std::ptrdiff_t>(y) * width + static_cast<std::ptrdiff_t>(i) * kIconSide);
    }
    glGenTextures(1, &iconTexture_);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, kIconSide, 0, GL_RED, GL_UNSIGNED_BYTE, strip.data());
}

void GlUiPass::addImage(const UiDrawItem& item) {
    ImageFillGeometry::triangles(item.fillMethod, item.fillAmount, item.fillOrigin, item.fillClockwise, fill_);
    if (fill_.empty()) return;
    const glm::vec2 half = item.size * 0.5f;
    // Kind, corner radius, then half the rect's size.
    glm::vec4 shape{kRect, 0.0f, half};
    glm::vec4 iconColor{0.0f};
    glm::vec2 icon{-1.0f, 1.0f};
    if (const Sprite* s = item.sprite) {
        if (s->shape == SpriteShape::RoundedRect) {
            // The corner keeps its share of the sprite's shorter side.
            const float scale = std::min(item.size.x / std::max(s->size.x, 1.0f), item.size.y / std::max(s->size.y, 1.0f));
            shape = {kRoundedRect, s->cornerRadius * scale, half};
        } else if (s->shape == SpriteShape::Circle) {
            shape.x = kEllipse;
        }
        const int index = iconIndex(s->icon);
        if (index >= 0) {
            // Index in the strip and side length in rect units: a 200 x 100 image gets an icon 60
            // wide.
            icon = {static_cast<float>(index), kIconShare * std::min(item.size.x, item.size.y)};
            // The icon fades with the image (its canvas groups and tint carry the alpha).
            iconColor = rgba(s->iconColor);
            // Dividing by the sprite's own alpha leaves just the fade: a sprite at 0.8 drawn at
            // 0.4 halves the icon's alpha. The floor avoids dividing by zero.
            iconColor.w *= std::clamp(item.color.a / std::max(s->color.a, 1e-3f), 0.0f, 1.0f);
        }
    }
    const glm::vec4 clip = item.clip.value_or(kNoClip);
    const glm::vec4 color = rgba(item.color);
    // The local position is measured from the centre of the whole rect, not of the filled part, so
    // a partial fill cuts the shape instead of squeezing it. In a 200 x 100 image the top left
    // corner gets (-100, -50).
    for (const glm::vec2& n : fill_) {
        const glm::vec2 p = n * item.size;
        vertices_.push_back({toScreen(item.toScreen, p), p - half, color, shape, iconColor, icon, clip});
    }
}

void GlUiPass::addGlyphBox(const UiDrawItem& item, const UiGlyph& g) {
    if (g.codepoint == U' ' || g.codepoint == U'\t' || g.codepoint == U'\n') return;
    // Without a font a glyph becomes a plain box standing on its origin, y down. At size 20 it
    // runs from (1.6, -14) to (10.4, 0) around that origin.
    const glm::vec2 lo = g.origin + glm::vec2(0.08f, -0.7f) * g.size;
    const glm::vec2 hi = g.origin + glm::vec2(0.52f, 0.0f) * g.size;
    const glm::vec2 half = (hi - lo) * 0.5f;
    const glm::vec4 color = rgba(g.color);
    const glm::vec4 clip = item.clip.value_or(kNoClip);
    const glm::vec2 quad[6] = {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}};
    const glm::vec4 shape{kRect, 0, half};
    for (const glm::vec2& p : quad)
        vertices_.push_back({toScreen(item.toScreen, p), p - (lo + half), color, shape, glm::vec4(0.0f), {-1, 1}, clip});
}

bool GlUiPass::addText(const UiDrawItem& item, float scaleFactor) {
    const glm::vec4 clip = item.clip.value_or(kNoClip);
    for (const UiGlyph& g : item.glyphs) {
        const Font* font = g.bold && item.boldFont ? item.boldFont : item.regularFont;
        if (!font) {
            addGlyphBox(item, g);
            continue;
        }
        // Rasterised at its size on screen, so text stays sharp under canvas scaling: size 16 at a
        // scale factor of 1.5 asks for 24 pixels, and toRect then shrinks a glyph 12 texels wide
        // to 8 rect units.
        const int pixels = std::max(1, static_cast<int>(std::lround(g.size * scaleFactor)));
        const GlGlyph* glyph = atlas_.glyph(*font, g.codepoint, pixels);
        if (!glyph) return false;
        // Nothing to draw, but not a failure either, so the text goes on.
        if (glyph->size.x <= 0.0f) continue;
        // The glyph was rasterised at `pixels`; back in rect space it is that much smaller.
        const float toRect = g.size / static_cast<float>(pixels);
        const glm::vec2 lo = g.origin + glyph->offset * toRect;
        const glm::vec2 hi = lo + glyph->size * toRect;
        const glm::vec4 color = rgba(g.color);
        const glm::vec4 shape{kGlyph, 0, 0, 0};
        // For kGlyph the local slot carries the atlas coordinate instead of a position in the
        // rect.
        auto v = [&](glm::vec2 p, glm::vec2 uv) {
            vertices_.push_back({toScreen(item.toScreen, p), uv, color, shape, glm::vec4(0.0f), {-1, 1}, clip});
        };
        v(lo, glyph->uvMin);
        v({hi.x, lo.y}, {glyph->uvMax.x, glyph->uvMin.y});
        v(hi, glyph->uvMax);
        v(lo, glyph->uvMin);
        v(hi, glyph->uvMax);
        v({lo.x, hi.y}, {glyph->uvMin.x, glyph->uvMax.y});
    }
    return true;
}

bool GlUiPass::build(const std::vector<UiCanvasDrawList>& canvases) {
    vertices_.clear();
    for (const UiCanvasDrawList& canvas : canvases)
        for (const UiDrawItem& item : canvas.items) {
            if (item.kind == UiDrawItem::Kind::Image) addImage(item);
            else if (!addText(item, canvas.scaleFactor)) return false;
        }
    return true;
}

void GlUiPass::draw(const std::vector<UiCanvasDrawList>& canvases, glm::ivec2 screen) {
    drawCalls_ = 0;
    if (!program_.valid()) return;
    // Clearing the atlas makes the coordinates already written to vertices_ stale, so the whole
    // frame is built again, not just the text that failed.
    if (!build(canvases)) {
        atlas_.clear();
        build(canvases);
    }
    if (vertices_.empty()) return;
    // Has to follow build(), which is where the frame's glyphs are requested from the atlas.
    atlas_.upload();

    array_.bind();
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows by half as much again, so a UI that gains a few vertices each frame does not change
    // the size every time: 1000 bytes reserve 1500.
    if (bytes > capacity_) capacity_ = bytes + bytes / 2;
    // A new store each frame: the last frame may still be reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up as coverage: 0.5 over 0.5
    // gives 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(screenSizeUniform_, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    drawCalls_ = 1;
    glBindVertexArray(0);
}

}  // namespace engine
