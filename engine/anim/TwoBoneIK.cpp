#include "engine/anim/TwoBoneIK.h"

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

float angleBetween(glm::vec3 a, glm::vec3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The axis the middle joint bends about; a straight limb bends about its own side axis.
glm::vec3 bendAxis(glm::vec3 toRoot, glm::vec3 toEnd, const Transform& joint) {
    glm::vec3 n = glm::cross(toRoot, toEnd);
    if (glm::length(n) > kTiny) return glm::normalize(n);
    n = glm::cross(toRoot, joint.up());
    if (glm::length(n) > kTiny) return glm::normalize(n);
    return glm::normalize(glm::cross(toRoot, joint.right()));
}

}  // namespace

void TwoBoneIK::solve(Transform& upper, Transform& lower, const Transform& end, glm::vec3 goal) {
    const glm::vec3 a = upper.position();
    const glm::vec3 b = lower.position();
    const glm::vec3 c = end.position();
    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    if (upperLength < kTiny || lowerLength < kTiny) return;

    // Bend: the law of cosines gives the middle angle for the wanted root-to-end distance.
    const float slack = 1e-4f * (upperLength + lowerLength);
    const float reach = std::clamp(glm::length(goal - a), std::abs(upperLength - lowerLength) + slack,
                                   upperLength + lowerLength - slack);
    const float wanted = std::acos(std::clamp(
        (upperLength * upperLength + lowerLength * lowerLength - reach * reach) / (2.0f * upperLength * lowerLength),
        -1.0f, 1.0f));
    const float current = angleBetween(a - b, c - b);
    const glm::vec3 axis = bendAxis(a - b, c - b, lower);
    lower.setRotation(glm::angleAxis(wanted - current, axis) * lower.rotation());

    // Swing: turn the whole limb about the root so that the end points at the goal.
    const glm::vec3 bent = end.position();
    upper.setRotation(Rotation::fromToRotation(bent - a, goal - a) * upper.rotation());
}

}  // namespace engine
