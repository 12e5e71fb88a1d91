#pragma once
#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>

namespace engine {

// The sound device through OpenAL Soft. Roll-off is worked out by the audio module, so the device
// only places each voice (for panning) and applies the gain it is given.
class OpenAlBackend : public AudioBackend {
public:
    // The named device, or the system's default one; null (and no warning: the caller decides)
    // when it cannot be opened.
    static std::unique_ptr<OpenAlBackend> open(const char* deviceName = nullptr);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* name() const override { return "OpenAL"; }
    bool playsSound() const override { return true; }
    void start(VoiceId id, const AudioClip& clip, float offset, const VoiceMix& mix) override;
    void update(VoiceId id, const VoiceMix& mix) override;
    void stop(VoiceId id) override;
    // Read back from the device.
    std::optional<VoiceStatus> status(VoiceId id) const override;
    int voiceCount() const override { return static_cast<int>(voices_.size()); }

private:
    struct Device;
    struct Voice {
        unsigned source = 0;
        std::string clip;
        float offset = 0.0f;
        bool paused = false;
    };

    explicit OpenAlBackend(std::unique_ptr<Device> device);
    unsigned bufferFor(const AudioClip& clip);
    static void apply(unsigned source, const VoiceMix& mix);

    std::unique_ptr<Device> device_;
    std::map<std::uint64_t, unsigned> buffers_;  // by clip instance id
    std::map<VoiceId, Voice> voices_;
    bool warnedNoSource_ = false;
};

}  // namespace engine
