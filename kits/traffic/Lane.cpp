/*
 * Measures a lane's polyline, finds points along it and bends a path from one lane into the next.
 * Lengths come from `segments` when its count fits `points`, and from the points themselves
 * otherwise, so measure() speeds up the queries but is not required before them.
 */
#include "kits/traffic/Lane.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kits::traffic {

void Lane::measure() {
    segments.clear();
    for (std::size_t i = 1; i < points.size(); ++i) segments.push_back(glm::distance(points[i - 1], points[i]));
}

float Lane::segment(std::size_t i) const {
    // Only the counts are compared: after moving a point without changing their number, measure()
    // must run again.
    if (segments.size() + 1 == points.size()) return segments[i - 1];
    return glm::distance(points[i - 1], points[i]);
}

float Lane::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += segment(i);
    return total;
}

glm::vec3 Lane::pointAt(float distance) const {
    if (points.empty()) return glm::vec3(0.0f);
    float left = std::max(distance, 0.0f);
    // Cars ask for points many times a step: the kept lengths are read straight when in step.
    const bool measured = segments.size() + 1 == points.size();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float seg = measured ? segments[i - 1] : glm::distance(points[i - 1], points[i]);
        // With segments of 10 and 20, a distance of 15 leaves 5 for the second, a quarter of the
        // way along it. The zero test avoids dividing by an empty segment.
        if (left <= seg && seg > 0.0f) return points[i - 1] + (points[i] - points[i - 1]) * (left / seg);
        left -= seg;
    }
    return points.back();
}

float Lane::distanceTo(glm::vec3 p) const {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 a = points[i - 1];
        const glm::vec3 ab = points[i] - a;
        const float len2 = glm::dot(ab, ab);
        // A segment without length counts as its first point.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

std::vector<glm::vec3> Lane::acrossJunction(glm::vec3 from, glm::vec3 fromDir, glm::vec3 to, glm::vec3 toDir) {
    const glm::vec2 p(from.x, from.z), q(to.x, to.z), u(fromDir.x, fromDir.z), v(toDir.x, toDir.z);
    const float span = glm::distance(p, q);
    const float det = u.x * v.y - u.y * v.x;
    glm::vec3 control = (from + to) * 0.5f;
    if (std::abs(det) > 1e-3f) {
        // Solves p + u·s + v·t = q on the ground plane. From (0, 0) heading (1, 0) to (10, 10)
        // heading (0, 1), both s and t are 10 and the control point is (10, 0).
        const glm::vec2 w = q - p;
        const float s = (w.x * v.y - w.y * v.x) / det;
        const float t = (u.x * w.y - u.y * w.x) / det;
        // Nearly parallel directions can meet very far away; beyond twice the span the midpoint
        // stays, which makes the curve straight.
        if (s > 0.0f && t > 0.0f && s < 2.0f * span && t < 2.0f * span)
            control = glm::vec3(p.x + u.x * s, (from.y + to.y) * 0.5f, p.y + u.y * s);
    }
    std::vector<glm::vec3> out;
    constexpr int kPieces = 8;
    for (int i = 0; i < kPieces; ++i) {
        const float k = static_cast<float>(i) / kPieces;
        out.push_back(from * ((1 - k) * (1 - k)) + control * (2 * k * (1 - k)) + to * (k * k));
    }
    return out;
}

}  // namespace kits::traffic
