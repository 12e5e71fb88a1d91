/*
 * Stateless scalar maths built in layers: the angle functions reduce a turn to a signed difference
 * through DeltaAngle, which rests on Repeat, and pass plain numbers on to the linear logic. Spring
 * motion keeps its state in the caller's velocity, so the same variable has to come back on each
 * step.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

float Mathf::Clamp(float value, float lo, float hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

int Mathf::ClampInt(int value, int lo, int hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::DeltaAngle(float current, float target) {
    // Repeat makes the difference non-negative, and more than half a turn goes the other way: 350
    // to 10 gives -340, then 20; 10 to 350 gives 340, then -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Arrival returns target as given, not the unwrapped sum: from 359 to 1 with maxDelta 5 the
    // result is 1, not 361.
    if (std::fabs(delta) <= maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Repeat(float t, float length) {
    // The clamp absorbs rounding of tiny negative t, which would otherwise land just past length.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One period is out and back: with length 3, t = 4 gives r = 4 and 3 - |4 - 3| = 2.
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // The polynomial approximates e^x, so decay is close to e^-x without calling exp.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed; goal then stands in for a target
    // that is too far away.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    const float output = goal + (change + temp) * decay;
    // Past the target: stop on it rather than swing back.
    if ((target - current > 0.0f) == (output > target)) {
        velocity = 0.0f;
        return target;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                             float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

bool Mathf::Approximately(float a, float b) {
    // The absolute floor matters near zero, where the relative tolerance shrinks to almost
    // nothing.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
}

}  // namespace engine
