#pragma once
#include <limits>

namespace engine {

// Float helpers with the game's meaning; angles in degrees.
class Mathf {
public:
    static constexpr float Deg2Rad = 0.017453292519943295f;
    static constexpr float Rad2Deg = 57.29577951308232f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // value limited to [lo, hi]; lo wins when lo > hi.
    static float Clamp(float value, float lo, float hi);
    // Integer Clamp.
    static int ClampInt(int value, int lo, int hi);
    // value limited to [0, 1].
    static float Clamp01(float value);
    // a + (b - a) * Clamp01(t).
    static float Lerp(float a, float b, float t);
    // a + (b - a) * t, t not limited.
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, in [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // current moved towards target by at most maxDelta; target once within maxDelta.
    static float MoveTowards(float current, float target, float maxDelta);
    // Lerp along the shorter arc of the circle; the result is not wrapped.
    static float LerpAngle(float a, float b, float t);
    // Shortest signed turn from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // MoveTowards along the shorter arc; target once within maxDelta.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // t - floor(t / length) * length, in [0, length].
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // Critically damped spring towards target, never overshooting it; updates velocity.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
    // SmoothDamp along the shorter arc of the circle.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                                 float maxSpeed = Infinity);
    // Equal within a relative 1e-6 or an absolute 8 float epsilons.
    static bool Approximately(float a, float b);
    // 1 for values >= 0 (zero included), otherwise -1.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace engine
