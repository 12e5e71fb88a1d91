/*
 * Holds samples handed over ready-made or mixed from a recipe on demand. Count and rate are known
 * from construction either way, so asking for the length mixes nothing.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioRecipe.h"

namespace engine {

// The count reads samples_ after the move into it, which relies on samples_ being declared before
// sampleCount_.
AudioClip::AudioClip(std::vector<float> samples, int sampleRate)
    : samples_(std::move(samples)), sampleCount_(static_cast<int>(samples_.size())), sampleRate_(sampleRate) {}

AudioClip::AudioClip(std::shared_ptr<const AudioRecipe> recipe)
    : recipe_(std::move(recipe)), sampleCount_(recipe_->sampleCount()), sampleRate_(recipe_->sampleRate) {}

const std::vector<float>& AudioClip::samples() const {
    // Threads asking at the same time share one mix; the others wait until it is done.
    if (recipe_) std::call_once(made_, [this] { samples_ = recipe_->mix(); });
    return samples_;
}

float AudioClip::length() const {
    if (sampleRate_ <= 0) return 0.0f;
    return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_);
}

}  // namespace engine
