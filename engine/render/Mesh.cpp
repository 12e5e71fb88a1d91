/*
 * Recomputes a mesh's box and raises its version after an edit.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>

namespace engine {

void Mesh::markChanged() {
    ++version_;
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a vertex instead of zero avoids stretching the box to the origin.
    glm::vec3 lo = vertices.front().position, hi = lo;
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
