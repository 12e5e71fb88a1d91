#pragma once
#include "engine/core/Asset.h"

#include <vector>

namespace engine {

// A sound as mono samples in -1..1 at its own sample rate, made once when it loads (from a
// synthesis recipe or a sound file) and shared by every source that plays it.
class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::vector<float> samples, int sampleRate);

    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    // Seconds.
    float length() const;

private:
    std::vector<float> samples_;
    int sampleRate_ = 22050;
};

}  // namespace engine
