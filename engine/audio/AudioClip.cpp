#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::vector<float> samples, int sampleRate) : samples_(std::move(samples)), sampleRate_(sampleRate) {}

float AudioClip::length() const {
    if (sampleRate_ <= 0) return 0.0f;
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

}  // namespace engine
