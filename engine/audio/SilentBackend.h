#pragma once
#include "engine/audio/AudioBackend.h"

#include <map>

namespace engine {

// The output of headless runs and of machines without a sound device: nothing is heard, but every
// voice and how it should sound is kept, so tests can ask.
class SilentBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool playsSound() const override { return false; }
    void start(VoiceId id, const AudioClip& clip, float offset, const VoiceMix& mix) override;
    void update(VoiceId id, const VoiceMix& mix) override;
    void stop(VoiceId id) override;
    std::optional<VoiceStatus> status(VoiceId id) const override;
    int voiceCount() const override { return static_cast<int>(voices_.size()); }

private:
    std::map<VoiceId, VoiceStatus> voices_;
};

}  // namespace engine
