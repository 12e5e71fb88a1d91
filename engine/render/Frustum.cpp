#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& p : planes_) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::intersectsSphere(glm::vec3 c, float radius) const {
    return std::all_of(planes_.begin(), planes_.end(),
                       [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), c) + p.w >= -radius; });
}

// The farthest corner of the placed box from its centre: a long thin box (a road, a kerb) keeps a
// sphere about its length, not about its length in every direction.
bool Frustum::intersectsSweptSphere(glm::vec3 c, float radius, glm::vec3 sweep) const {
    const glm::vec3 end = c + sweep;
    return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& p) {
        const glm::vec3 n{p};
        return std::max(glm::dot(n, c), glm::dot(n, end)) + p.w >= -radius;
    });
}

float Frustum::boundingRadius(const glm::mat4& model, glm::vec3 extents) {
    const glm::vec3 x = glm::vec3(model[0]) * extents.x, y = glm::vec3(model[1]) * extents.y, z = glm::vec3(model[2]) * extents.z;
    const float squared = std::max({glm::dot(x + y + z, x + y + z), glm::dot(x + y - z, x + y - z), glm::dot(x - y + z, x - y + z),
                                    glm::dot(x - y - z, x - y - z)});
    return std::sqrt(squared);
}

}  // namespace engine
