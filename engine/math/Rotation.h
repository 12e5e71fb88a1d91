#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Rotations with the game's conventions: +x right, +y up, +z forward; angles in degrees;
// Euler angles (x, y, z) apply z first, then x, then y.
class Rotation {
public:
    // No rotation.
    static glm::quat identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
    // Rotation from Euler angles in degrees: qy * qx * qz.
    static glm::quat euler(glm::vec3 degrees);
    static glm::quat euler(float x, float y, float z);
    // Euler angles of q in degrees, each in [0, 360); z is 0 at the poles (x = 90 or 270).
    static glm::vec3 eulerAngles(glm::quat q);
    // Rotation by degrees about axis (normalised here); identity for a zero axis.
    static glm::quat angleAxis(float degrees, glm::vec3 axis);
    // Spherical interpolation along the shorter path, t limited to [0, 1].
    static glm::quat slerp(glm::quat a, glm::quat b, float t);
    // Spherical interpolation along the shorter path, t not limited.
    static glm::quat slerpUnclamped(glm::quat a, glm::quat b, float t);
    // Normalised linear interpolation along the shorter path, t limited to [0, 1].
    static glm::quat lerp(glm::quat a, glm::quat b, float t);
    // Rotation whose +z points along forward and +y as close to up as possible; identity for a zero forward.
    static glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
    // from turned towards to by at most maxDegrees.
    static glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees);
    // Angle between two rotations in degrees, in [0, 180].
    static float angle(glm::quat a, glm::quat b);
    // True when both describe the same rotation within float rounding.
    static bool approximatelyEqual(glm::quat a, glm::quat b);
    // Shortest rotation turning direction from into direction to; identity for a zero vector.
    static glm::quat fromToRotation(glm::vec3 from, glm::vec3 to);
    // The opposite rotation.
    static glm::quat inverse(glm::quat q);
    // v rotated by q.
    static glm::vec3 rotate(glm::quat q, glm::vec3 v) { return q * v; }
};

}  // namespace engine
