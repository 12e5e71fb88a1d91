/*
 * Draws icons and sprites on the CPU from signed distances: a shape is a function that is negative
 * inside and positive outside, and coverage() turns that into an antialiased edge one pixel wide.
 * iconCoverage() samples iconDistance() over the icon square alone, while rgba() works out the
 * sprite's outline in pixels, shades it and lays the same icon over it. Distances and pixel size
 * must be in the same unit, or edges turn blurred or jagged.
 */
#include "engine/render/gl/SpriteRaster.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Distance from p to the segment a-b.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // The nearest point on the line, held between the ends. a and b must differ, since their
    // squared length is the divisor.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Signed distance to a closed polygon: negative inside.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segment(p, v[j], v[i]));
        // Even-odd test: each edge crossed by a ray from p towards +x flips the state. The first
        // comparison also drops horizontal edges, which would divide by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// Shrinks the box by r, measures to that, then takes r off again to round the corners. For half
// (10, 5) and r = 2, the point (10, 0) gives q = (2, -3) and a distance of 0: on the edge.
float roundedBox(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - half + r;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

const std::vector<glm::vec2>& starPoints() {
    static const std::vector<glm::vec2> points = [] {
        std::vector<glm::vec2> v;
        // Outer and inner points alternate every 36 degrees from the top, and the star sits 0.06
        // low, so its tip is at (0, 0.86).
        for (int i = 0; i < 10; ++i) {
            const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
            const float r = i % 2 == 0 ? 0.92f : 0.38f;
            v.emplace_back(r * std::cos(a), r * std::sin(a) - 0.06f);
        }
        return v;
    }();
    return points;
}

// Signed distance of each icon in [-1, 1]^2, y up; a large distance for unknown names.
float iconDistance(const std::string& icon, glm::vec2 p) {
    if (icon == "play") return polygon(p, {{-0.45f, 0.62f}, {-0.45f, -0.62f}, {0.62f, 0.0f}});
    if (icon == "star") return polygon(p, starPoints());
    if (icon == "check") {
        // Taking a constant off the distance to a line gives it thickness and round ends; the
        // value is half the stroke's width.
        const float stroke = 0.14f;
        return std::min(segment(p, {-0.6f, 0.02f}, {-0.18f, -0.42f}), segment(p, {-0.18f, -0.42f}, {0.62f, 0.48f})) - stroke;
    }
    if (icon == "arrow") {
        const float stroke = 0.12f;
        const float shaft = segment(p, {-0.62f, 0.0f}, {0.55f, 0.0f});
        const float head = std::min(segment(p, {0.55f, 0.0f}, {0.12f, 0.42f}), segment(p, {0.55f, 0.0f}, {0.12f, -0.42f}));
        return std::min(shaft, head) - stroke;
    }
    if (icon == "lock") {
        // The body's top edge is at y = 0.12 and the legs end at -0.1, so the two overlap without
        // a gap.
        const float body = roundedBox(p - glm::vec2(0.0f, -0.3f), {0.58f, 0.42f}, 0.1f);
        const glm::vec2 c{0.0f, 0.22f};
        const float radius = 0.34f, stroke = 0.11f;
        // The shackle: the upper half of a ring with straight legs down into the body.
        float shackle = p.y >= c.y ? std::fabs(glm::length(p - c) - radius)
                                   : std::min(segment(p, c + glm::vec2(-radius, 0), {-radius, -0.1f}),
                                              segment(p, c + glm::vec2(radius, 0), {radius, -0.1f}));
        return std::min(body, shackle - stroke);
    }
    // Far enough to give zero coverage, so an unknown icon leaves no mark on a sprite.
    return 1e9f;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Coverage of a pixel from a signed distance, with one pixel of smoothing.
float coverage(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

// Brightness of the wavy bands at a pixel: whole periods across the picture, so it tiles.
float waveShade(int x, int y, int width, int height) {
    constexpr float kTau = 6.2831853f;
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    const float band = std::sin(kTau * (4.0f * v + 0.35f * std::sin(kTau * 2.0f * u)));
    const float ripple = std::sin(kTau * (7.0f * u + 3.0f * v));
    // Stays between 0.72 and 1, so the waves darken the sprite's colour but never push it past its
    // own value.
    return 0.86f + 0.1f * band + 0.04f * ripple;
}

}  // namespace

std::vector<std::uint8_t> SpriteRaster::iconCoverage(const std::string& icon, int size) {
    size = std::max(size, 1);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    // The icon square is 2 units wide, so at size 64 a pixel measures 0.03125.
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres and turns y up: row 0 is the top, near y = 1.
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * pixel};
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                toByte(coverage(iconDistance(icon, p), pixel));
        }
    return out;
}

std::vector<std::uint8_t> SpriteRaster::rgba(const Sprite& s, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const glm::vec2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    const float iconSide = std::min(half.x, half.y) * 1.2f;
    const float shorter = std::min(half.x, half.y);
    // Scaled with the width and capped at half the shorter side: a radius of 10 on a sprite 50
    // wide becomes 20 at 100 pixels, if the height allows it.
    const float radius = std::min(s.cornerRadius * static_cast<float>(width) / std::max(s.size.x, 1.0f), shorter);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - half;
            float shape = 1.0f;
            if (s.shape == SpriteShape::RoundedRect) shape = coverage(roundedBox(p, half, radius), 1.0f);
            else if (s.shape == SpriteShape::Circle) shape = coverage((glm::length(p / half) - 1.0f) * shorter, 1.0f);
            glm::vec4 c{s.color.r, s.color.g, s.color.b, s.color.a * shape};
            if (s.shape == SpriteShape::Waves) c = glm::vec4(glm::vec3(c) * waveShade(x, y, width, height), c.w);
            if (!s.icon.empty()) {
                // From pixels about the centre to icon space, with y turned up. Pixels beyond the
                // icon's square land outside [-1, 1].
                const glm::vec2 ip{p.x / (iconSide * 0.5f), -p.y / (iconSide * 0.5f)};
                // The factor shape keeps the icon inside the sprite's outline.
                const float m = coverage(iconDistance(s.icon, ip), 2.0f / iconSide) * s.iconColor.a * shape;
                const glm::vec3 ink{s.iconColor.r, s.iconColor.g, s.iconColor.b};
                // The larger alpha wins, so an icon still shows on a transparent sprite: alpha 0
                // under m = 1 gives opaque ink.
                c = glm::vec4(glm::mix(glm::vec3(c), ink, m), std::max(c.w, m));
            }
            const auto i = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
            for (int k = 0; k < 4; ++k) out[i + static_cast<std::size_t>(k)] = toByte(c[k]);
        }
    return out;
}

}  // namespace engine
