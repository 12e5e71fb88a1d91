#pragma once
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;

// How one playing voice should sound now; the audio module works it out every frame.
struct VoiceMix {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Held in place: the source is paused, or the listener is.
    bool paused = false;
    // Where it sounds from, relative to the listener and in the listener's axes (+x right, +y up,
    // +z forward), drawn toward the listener as the spatial blend goes to 0.
    glm::vec3 position{0.0f};
};

// What an output reports about one of its voices.
struct VoiceStatus {
    std::string clip;
    float offset = 0.0f;  // where in the clip it started, seconds
    VoiceMix mix;
    bool playing = false;  // sounding or held, as opposed to finished
};

// Where the voices of the audio module are heard: the sound device, or nowhere (headless runs and
// machines without one). The module keeps the playback state; an output only follows it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Whether voices reach a device, so clips need their samples.
    virtual bool playsSound() const = 0;
    virtual void start(VoiceId id, const AudioClip& clip, float offset, const VoiceMix& mix) = 0;
    virtual void update(VoiceId id, const VoiceMix& mix) = 0;
    virtual void stop(VoiceId id) = 0;
    virtual std::optional<VoiceStatus> status(VoiceId id) const = 0;
    virtual int voiceCount() const = 0;
};

}  // namespace engine
