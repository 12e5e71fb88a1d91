#include "engine/render/gl/ImageFillGeometry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void addQuad(std::vector<glm::vec2>& out, glm::vec2 lo, glm::vec2 hi) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// Where a ray from the centre at `angle` leaves the unit square (y down, so a growing angle
// turns clockwise on screen).
glm::vec2 onEdge(float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::fabs(d.x), std::fabs(d.y)));
}

float wrap(float a) {
    const float full = glm::two_pi<float>();
    a = std::fmod(a, full);
    return a < 0.0f ? a + full : a;
}

void radial(float amount, int origin, bool clockwise, std::vector<glm::vec2>& out) {
    // Bottom, right, top, left: the middle of the origin's edge, seen from the centre.
    const float starts[] = {glm::half_pi<float>(), 0.0f, -glm::half_pi<float>(), glm::pi<float>()};
    const float start = starts[std::clamp(origin, 0, 3)];
    const float sweep = amount * glm::two_pi<float>();
    const float direction = clockwise ? 1.0f : -1.0f;
    // The square's corners the sweep passes, by how far into the sweep they lie.
    float passed[4];
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        const float corner = glm::quarter_pi<float>() + glm::half_pi<float>() * static_cast<float>(k);
        const float into = wrap((corner - start) * direction);
        if (!(into < sweep)) continue;
        // Kept in order as they come in; there are at most four.
        int at = count++;
        for (; at > 0 && passed[at - 1] > into; --at) passed[at] = passed[at - 1];
        passed[at] = into;
    }
    glm::vec2 rim[6];
    int rimCount = 0;
    rim[rimCount++] = onEdge(start);
    for (int k = 0; k < count; ++k) rim[rimCount++] = onEdge(start + direction * passed[k]);
    rim[rimCount++] = onEdge(start + direction * sweep);
    for (int i = 0; i + 1 < rimCount; ++i) out.insert(out.end(), {glm::vec2(0.5f), rim[i], rim[i + 1]});
}

}  // namespace

void ImageFillGeometry::triangles(FillMethod method, float amount, int origin, bool clockwise, std::vector<glm::vec2>& out) {
    out.clear();
    if (!(amount > 0.0f)) return;  // also a NaN
    amount = std::min(amount, 1.0f);
    if (amount >= 1.0f) {
        addQuad(out, {0, 0}, {1, 1});
        return;
    }
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1) addQuad(out, {1.0f - amount, 0}, {1, 1});
            else addQuad(out, {0, 0}, {amount, 1});
            return;
        case FillMethod::Vertical:
            if (origin == 1) addQuad(out, {0, 0}, {1, amount});
            else addQuad(out, {0, 1.0f - amount}, {1, 1});
            return;
        case FillMethod::Radial360: radial(amount, origin, clockwise, out); return;
    }
}

}  // namespace engine
