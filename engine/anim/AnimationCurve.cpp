/*
 * Reads a curve by scanning for the first segment that ends at or after the given time and
 * interpolating inside it.
 */
#include "engine/anim/AnimationCurve.h"

namespace engine {

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // The negated test also sends a NaN time to the first value.
    if (!(time > keys.front().time)) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        if (span <= 0.0f) return b.value;
        // Keys (0, 0) and (2, 10) at time 0.5 give 0 + 10 * 0.5 / 2 = 2.5.
        return a.value + (b.value - a.value) * (time - a.time) / span;
    }
    return keys.back().value;
}

}  // namespace engine
