/*
 * Pure arithmetic without state: effective multiplies the factors of one source and takes the
 * distance part from rolloff.
 */
#include "engine/audio/AudioGain.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioGain::fromDecibels(float decibels) {
    // Written as a negated comparison so that NaN also gives silence.
    if (!(decibels > -80.0f)) return 0.0f;
    return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

float AudioGain::rolloff(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    const float near = std::max(minDistance, 0.0f);
    // A maximum below the minimum is raised to it, leaving no fading range.
    const float far = std::max(maxDistance, near);
    if (distance <= near) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        if (distance >= far || far <= near) return 0.0f;
        return 1.0f - (distance - near) / (far - near);
    }
    // With a minimum of 1 and a maximum of 500, distance 4 gives 0.25, and 500 or more stays at
    // 0.002.
    return near / std::min(distance, far);
}

float AudioGain::effective(const GainInputs& in) {
    if (in.mute) return 0.0f;
    const float blend = std::clamp(in.spatialBlend, 0.0f, 1.0f);
    // Blends between 1 and the roll-off: blend 0.5 with roll-off 0.25 gives 0.625.
    const float distanceGain = 1.0f + blend * (rolloff(in.rolloffMode, in.minDistance, in.maxDistance, in.distance) - 1.0f);
    const float gain = std::clamp(in.volume, 0.0f, 1.0f) * std::max(in.volumeScale, 0.0f) * in.mixerGain *
                       std::clamp(in.listenerVolume, 0.0f, 1.0f) * distanceGain;
    // A volume set to NaN by a broken calculation is silence, not an error in the output.
    return std::isfinite(gain) ? gain : 0.0f;
}

}  // namespace engine
