#include "engine/math/Rotation.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vec.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSameRotationDot = 1.0f - 1e-6f;
// Below this cosine of the pitch, y and z turn about the same axis and only their combined turn counts.
constexpr double kGimbalCosine = 1e-6;
constexpr float kOppositeCosine = -1.0f + 1e-6f;

// Degrees in [0, 360), also after rounding to float.
float wrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    if (result >= 360.0f || result == 0.0f) return 0.0f;
    return result;
}

// Any unit vector at right angles to the unit vector v.
glm::vec3 perpendicular(glm::vec3 v) {
    const glm::vec3 other = std::fabs(v.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

glm::quat Rotation::euler(glm::vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }

glm::quat Rotation::euler(float x, float y, float z) {
    const glm::quat qx = glm::angleAxis(x * Mathf::Deg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(y * Mathf::Deg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(z * Mathf::Deg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

glm::vec3 Rotation::eulerAngles(glm::quat q) {
    // Worked in double from the rotation matrix R = Ry * Rx * Rz, whose entries give
    // R12 = -sin x, (R10, R11) = cos x (sin z, cos z), (R02, R22) = cos x (sin y, cos y).
    const double length = std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (length == 0.0) return glm::vec3(0.0f);
    const double w = q.w / length, x = q.x / length, y = q.y / length, z = q.z / length;
    const double r00 = 1.0 - 2.0 * (y * y + z * z);
    const double r01 = 2.0 * (x * y - w * z);
    const double r02 = 2.0 * (x * z + w * y);
    const double r10 = 2.0 * (x * y + w * z);
    const double r11 = 1.0 - 2.0 * (x * x + z * z);
    const double r12 = 2.0 * (y * z - w * x);
    const double r22 = 1.0 - 2.0 * (x * x + y * y);

    const double sinX = -r12;
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double pitch = std::atan2(sinX, cosX);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosX > kGimbalCosine) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else if (sinX > 0.0) {
        // Looking straight down: row 0 of R is (cos(y - z), sin(y - z), 0); z is put into y.
        yaw = std::atan2(r01, r00);
    } else {
        // Looking straight up: row 0 of R is (cos(y + z), -sin(y + z), 0).
        yaw = std::atan2(-r01, r00);
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return glm::vec3(wrapDegrees(pitch * toDegrees), wrapDegrees(yaw * toDegrees), wrapDegrees(roll * toDegrees));
}

glm::quat Rotation::angleAxis(float degrees, glm::vec3 axis) {
    const glm::vec3 unit = Vec::normalized(axis);
    if (unit == glm::vec3(0.0f)) return identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

glm::quat Rotation::slerp(glm::quat a, glm::quat b, float t) { return slerpUnclamped(a, b, Mathf::Clamp01(t)); }

glm::quat Rotation::slerpUnclamped(glm::quat a, glm::quat b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

glm::quat Rotation::lerp(glm::quat a, glm::quat b, float t) {
    t = Mathf::Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

glm::quat Rotation::lookRotation(glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 z = Vec::normalized(forward);
    if (z == glm::vec3(0.0f)) return identity();
    const glm::vec3 x = Vec::normalized(glm::cross(up, z));
    // Up along forward leaves the roll open: take the shortest turn from +z instead.
    if (x == glm::vec3(0.0f)) return fromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), z);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Rotation::rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float between = angle(from, to);
    if (between == 0.0f) return to;
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / between));
}

float Rotation::angle(glm::quat a, glm::quat b) {
    // From the rotation between them; atan2 keeps small angles exact where acos of the dot would not.
    const glm::quat between = glm::normalize(glm::conjugate(a) * b);
    const float sinHalf = glm::length(glm::vec3(between.x, between.y, between.z));
    return 2.0f * std::atan2(sinHalf, std::fabs(between.w)) * Mathf::Rad2Deg;
}

bool Rotation::approximatelyEqual(glm::quat a, glm::quat b) {
    return std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))) > kSameRotationDot;
}

glm::quat Rotation::fromToRotation(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 a = Vec::normalized(from);
    const glm::vec3 b = Vec::normalized(to);
    if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return identity();
    const float cosine = glm::dot(a, b);
    if (cosine < kOppositeCosine) return glm::angleAxis(3.14159265f, perpendicular(a));
    // Half-angle form: w = cos(θ/2), xyz = axis · sin(θ/2), from the cross product directly.
    const glm::vec3 axis = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

glm::quat Rotation::inverse(glm::quat q) { return glm::inverse(q); }

}  // namespace engine
