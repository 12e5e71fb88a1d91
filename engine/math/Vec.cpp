/*
 * Stateless vector maths for two and three dimensions, mostly as matching overloads. Lengths come
 * from glm, while limits, signs and degree conversion come from Mathf. Degenerate input is caught
 * by small thresholds before a division, so near-zero vectors give zero vectors or zero angles
 * rather than NaN. The damped spring is the one operation with state, held in the velocity its
 * caller passes in again on each step.
 */
#include "engine/math/Vec.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kNormalizeEpsilon = 1e-5f;
// Compared with a squared length, so it corresponds to a normal about 1e-6 long.
constexpr float kProjectEpsilon = 1e-12f;
// Compared with the product of both lengths, not with either one alone.
constexpr float kAngleEpsilon = 1e-15f;

// acos of the cosine between two vectors given their dot and squared lengths, in degrees.
float angleFromDot(float dot, float sqrLengthProduct) {
    const float denominator = std::sqrt(sqrLengthProduct);
    if (denominator < kAngleEpsilon) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN.
    return std::acos(Mathf::Clamp(dot / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace

glm::vec3 Vec::lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
glm::vec2 Vec::lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

glm::vec3 Vec::lerpUnclamped(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
glm::vec2 Vec::lerpUnclamped(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }

glm::vec3 Vec::moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 toTarget = target - current;
    const float length = glm::length(toTarget);
    // The separate zero test prevents 0 / 0 below when the points coincide and maxDistance is
    // negative.
    if (length == 0.0f || length <= maxDistance) return target;
    return current + toTarget / length * maxDistance;
}

glm::vec2 Vec::moveTowards(glm::vec2 current, glm::vec2 target, float maxDistance) {
    const glm::vec2 toTarget = target - current;
    const float length = glm::length(toTarget);
    if (length == 0.0f || length <= maxDistance) return target;
    return current + toTarget / length * maxDistance;
}

glm::vec3 Vec::smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                          float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The offset is limited by its overall length, not per component, so the spring still pulls
    // straight at the target. With the default infinite maxSpeed it passes through unchanged.
    const glm::vec3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    const glm::vec3 goal = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    const glm::vec3 output = goal + (change + temp) * decay;
    // Past the target: stop on it rather than swing back.
    if (glm::dot(target - current, output - target) > 0.0f) {
        // A positive dot product means output lies beyond target as seen from current. Leftover
        // velocity would carry the next step past the target again, so it is cleared along with
        // the snap.
        velocity = glm::vec3(0.0f);
        return target;
    }
    return output;
}

float Vec::distance(glm::vec3 a, glm::vec3 b) { return glm::length(b - a); }
float Vec::distance(glm::vec2 a, glm::vec2 b) { return glm::length(b - a); }

float Vec::magnitude(glm::vec3 v) { return glm::length(v); }
float Vec::magnitude(glm::vec2 v) { return glm::length(v); }

float Vec::sqrMagnitude(glm::vec3 v) { return glm::dot(v, v); }
float Vec::sqrMagnitude(glm::vec2 v) { return glm::dot(v, v); }

glm::vec3 Vec::normalized(glm::vec3 v) {
    const float length = glm::length(v);
    if (length < kNormalizeEpsilon) return glm::vec3(0.0f);
    return v / length;
}

glm::vec2 Vec::normalized(glm::vec2 v) {
    const float length = glm::length(v);
    if (length < kNormalizeEpsilon) return glm::vec2(0.0f);
    return v / length;
}

float Vec::angle(glm::vec3 from, glm::vec3 to) {
    // Multiplying the squared lengths first means a single square root serves both vectors.
    return angleFromDot(glm::dot(from, to), sqrMagnitude(from) * sqrMagnitude(to));
}

float Vec::angle(glm::vec2 from, glm::vec2 to) {
    return angleFromDot(glm::dot(from, to), sqrMagnitude(from) * sqrMagnitude(to));
}

float Vec::signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    // Parallel or opposite vectors have a zero cross product, and Sign(0) is 1, so an exact half
    // turn comes out as +180.
    return angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

float Vec::signedAngle(glm::vec2 from, glm::vec2 to) {
    // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1 and so +90, the reverse
    // gives -90.
    return angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

glm::vec3 Vec::project(glm::vec3 v, glm::vec3 onNormal) {
    const float sqrLength = sqrMagnitude(onNormal);
    if (sqrLength < kProjectEpsilon) return glm::vec3(0.0f);
    // Dividing by the squared length lets onNormal have a length other than 1: (3, 4, 0) onto (2,
    // 0, 0) scales it by 6 / 4 = 1.5, giving (3, 0, 0).
    return onNormal * (glm::dot(v, onNormal) / sqrLength);
}

// A near-zero normal projects to zero, so v comes back unchanged.
glm::vec3 Vec::projectOnPlane(glm::vec3 v, glm::vec3 planeNormal) { return v - project(v, planeNormal); }

glm::vec3 Vec::clampMagnitude(glm::vec3 v, float maxLength) {
    // Comparing squares avoids a root for vectors already within the limit, which are returned
    // exactly as they came.
    if (sqrMagnitude(v) <= maxLength * maxLength) return v;
    return normalized(v) * maxLength;
}

glm::vec2 Vec::clampMagnitude(glm::vec2 v, float maxLength) {
    if (sqrMagnitude(v) <= maxLength * maxLength) return v;
    return normalized(v) * maxLength;
}

}  // namespace engine
