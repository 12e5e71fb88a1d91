#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace engine {

// The six planes of a camera's view volume, for leaving out what it cannot see.
class Frustum {
public:
    // From projection * view, for clip space z in [-w, w].
    explicit Frustum(const glm::mat4& viewProjection);

    bool intersectsSphere(glm::vec3 centre, float radius) const;
    // Whether the sphere touches the volume anywhere along its way from `centre` to
    // `centre + sweep` (a shadow cast along the light): conservative, it may say yes near a corner.
    bool intersectsSweptSphere(glm::vec3 centre, float radius, glm::vec3 sweep) const;

    // The radius of the sphere around a mesh's box after `model` has placed, turned and scaled it.
    static float boundingRadius(const glm::mat4& model, glm::vec3 extents);

private:
    std::array<glm::vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine
