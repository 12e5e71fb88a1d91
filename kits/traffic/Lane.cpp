#include "kits/traffic/Lane.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace kits::traffic {

void Lane::measure() {
    segments.clear();
    for (std::size_t i = 1; i < points.size(); ++i) segments.push_back(glm::distance(points[i - 1], points[i]));
}

float Lane::segment(std::size_t i) const {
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
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float seg = segment(i);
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
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

}  // namespace kits::traffic
