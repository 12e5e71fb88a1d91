#pragma once
#include "engine/core/Asset.h"

#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioRecipe;

// A sound as mono samples in -1..1 at its own sample rate, shared by every source that plays it.
// A sound file is read when it loads; a synthesis recipe is made the first time its samples are
// asked for, so a run that is never heard (headless, CI) never spends time making them.
class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::vector<float> samples, int sampleRate);
    explicit AudioClip(std::shared_ptr<const AudioRecipe> recipe);

    const std::vector<float>& samples() const;
    int sampleRate() const { return sampleRate_; }
    int sampleCount() const { return sampleCount_; }
    // Seconds.
    float length() const;

private:
    std::shared_ptr<const AudioRecipe> recipe_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
    int sampleCount_ = 0;
    int sampleRate_ = 22050;
};

}  // namespace engine
