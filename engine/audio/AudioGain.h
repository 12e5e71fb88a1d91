#pragma once
#include <boost/describe/enum.hpp>

namespace engine {

// How a positional source fades with distance (see AudioGain::rolloff).
enum class AudioRolloffMode { Logarithmic, Linear };
BOOST_DESCRIBE_ENUM(AudioRolloffMode, Logarithmic, Linear)

// What a source's loudness depends on, gathered by the audio module.
struct GainInputs {
    float volume = 1.0f;
    float volumeScale = 1.0f;  // a one-shot's own scale
    bool mute = false;
    float mixerGain = 1.0f;
    float listenerVolume = 1.0f;
    float spatialBlend = 0.0f;  // 0 = heard the same everywhere, 1 = fully positional
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float distance = 0.0f;  // from the listener
};

// The loudness arithmetic both outputs share, so what the silent output reports is what the
// device plays.
class AudioGain {
public:
    // Decibels to a linear factor: 0 dB = 1, -6 dB ≈ 0.5, -80 dB and below = 0; capped at +20 dB.
    static float fromDecibels(float decibels);
    // Full up to minDistance. Logarithmic: minDistance / distance, no further fade beyond
    // maxDistance. Linear: down to 0 at maxDistance.
    static float rolloff(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);
    // volume (0..1) × volume scale × mixer × listener volume (0..1) × roll-off blended by the
    // spatial blend; 0 when muted.
    static float effective(const GainInputs& in);
};

}  // namespace engine
