#pragma once
#include "engine/render/Mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {

// The primitives the game's models are built from, centred on their own origin and sized by the
// box around them. Triangles face outward: for corners a, b, c, cross(b - a, c - a) points out.
// Texture v runs upwards (0 at the bottom), u to the right as seen from outside.
class ProceduralMesh {
public:
    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 128;

    static std::shared_ptr<Mesh> box(glm::vec3 size);
    // Lies in x-z, facing up.
    static std::shared_ptr<Mesh> plane(glm::vec2 size);
    static std::shared_ptr<Mesh> sphere(glm::vec3 size, int segments);
    // Upright along y, as are the cone and the capsule.
    static std::shared_ptr<Mesh> cylinder(glm::vec3 size, int segments);
    // Base at the bottom, tip at the top.
    static std::shared_ptr<Mesh> cone(glm::vec3 size, int segments);
    static std::shared_ptr<Mesh> capsule(glm::vec3 size, int segments);
    // A flat band `width` wide along a polyline (roads, skid marks): u runs across it, v is the
    // distance along it in metres. Fewer than two distinct points give an empty mesh.
    static std::shared_ptr<Mesh> strip(const std::vector<glm::vec3>& points, float width);
    // The same into an existing mesh, reusing its storage (a skid mark that grows each frame).
    static void buildStrip(Mesh& mesh, const std::vector<glm::vec3>& points, float width);
};

}  // namespace engine
