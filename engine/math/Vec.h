#pragma once
#include "engine/math/Mathf.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Vector helpers with the game's meaning; angles in degrees.
class Vec {
public:
    // a + (b - a) * Clamp01(t).
    static glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);
    static glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t);
    // a + (b - a) * t, t not limited.
    static glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t);
    static glm::vec2 lerpUnclamped(glm::vec2 a, glm::vec2 b, float t);
    // current moved straight towards target by at most maxDistance; target once within it.
    static glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
    static glm::vec2 moveTowards(glm::vec2 current, glm::vec2 target, float maxDistance);
    // Critically damped spring towards target, never overshooting it; updates velocity.
    static glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                                float deltaTime, float maxSpeed = Mathf::Infinity);
    // Length of b - a.
    static float distance(glm::vec3 a, glm::vec3 b);
    static float distance(glm::vec2 a, glm::vec2 b);
    // Length.
    static float magnitude(glm::vec3 v);
    static float magnitude(glm::vec2 v);
    // Squared length.
    static float sqrMagnitude(glm::vec3 v);
    static float sqrMagnitude(glm::vec2 v);
    // Unit vector along v; zero when v is shorter than 1e-5.
    static glm::vec3 normalized(glm::vec3 v);
    static glm::vec2 normalized(glm::vec2 v);
    // Unsigned angle between the directions, in [0, 180]; 0 when either is zero.
    static float angle(glm::vec3 from, glm::vec3 to);
    static float angle(glm::vec2 from, glm::vec2 to);
    // angle(from, to), negative when the turn is clockwise about axis.
    static float signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
    // angle(from, to), positive counter-clockwise.
    static float signedAngle(glm::vec2 from, glm::vec2 to);
    // v projected onto the line along onNormal; zero for a zero normal.
    static glm::vec3 project(glm::vec3 v, glm::vec3 onNormal);
    // v with its part along planeNormal removed.
    static glm::vec3 projectOnPlane(glm::vec3 v, glm::vec3 planeNormal);
    // v shortened to at most maxLength.
    static glm::vec3 clampMagnitude(glm::vec3 v, float maxLength);
    static glm::vec2 clampMagnitude(glm::vec2 v, float maxLength);
    // Component-wise product.
    static glm::vec3 scale(glm::vec3 a, glm::vec3 b) { return a * b; }
    static glm::vec2 scale(glm::vec2 a, glm::vec2 b) { return a * b; }
};

}  // namespace engine
