/*
 * Keeps the last known status of each voice by id: start() enters it, update() replaces only its
 * mix and stop() drops it.
 */
#include "engine/audio/SilentBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void SilentBackend::start(VoiceId id, const AudioClip& clip, float offset, const VoiceMix& mix) {
    voices_[id] = VoiceStatus{clip.name, offset, mix, true};
}

void SilentBackend::update(VoiceId id, const VoiceMix& mix) {
    auto it = voices_.find(id);
    // An unknown or stopped id is ignored, so a late update does not bring a voice back.
    if (it != voices_.end()) it->second.mix = mix;
}

void SilentBackend::stop(VoiceId id) { voices_.erase(id); }

std::optional<VoiceStatus> SilentBackend::status(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
