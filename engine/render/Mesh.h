#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// A box around the mesh in its own space.
struct MeshBounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size
};

// Triangles for the renderer. Code that changes the vertices or indices (a skid mark growing)
// calls markChanged(), and the renderer uploads the mesh again on its next frame.
class Mesh : public Asset {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    // One per vertex, multiplied with the material's colour; empty draws every vertex white. A
    // list of another length than the vertices is ignored.
    std::vector<Color> colors;
    // Changed often: the renderer keeps its buffers for rewriting.
    bool dynamic = false;

    void markChanged();
    unsigned version() const { return version_; }
    const MeshBounds& bounds() const { return bounds_; }
    bool hasColors() const { return !colors.empty() && colors.size() == vertices.size(); }

private:
    unsigned version_ = 0;
    MeshBounds bounds_;
};

}  // namespace engine
