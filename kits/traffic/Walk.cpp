/*
 * Sums the straight stretches between neighbouring points; fewer than two points give zero.
 */
#include "kits/traffic/Walk.h"

#include <glm/geometric.hpp>

namespace kits::traffic {

float Walk::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    return total;
}

}  // namespace kits::traffic
