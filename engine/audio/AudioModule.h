#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/EngineModule.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class Component;
class GameObject;

enum class AudioOutput {
    // Headless runs and tests: the sound device is never touched.
    Silent,
    // The default sound device; without one, silent after one logged warning.
    Device,
};

// What the automation console reports about an object's audio source.
struct AudioSourceInfo {
    std::string clip;  // empty when it has none
    bool playing = false;
    float volume = 1.0f;
    bool mute = false;
    float pitch = 1.0f;
    bool loop = false;
    float maxDistance = 500.0f;
};

// Runs the audio sources: registers the clip and mixer loaders, keeps the listener's volume and
// pause flag, advances every source's playback at the end of each frame in real time and hands
// what should be heard to the output. It keeps a log of what the sources were told to play.
class AudioModule : public EngineModule {
public:
    explicit AudioModule(AudioOutput output = AudioOutput::Silent, const char* deviceName = nullptr);
    ~AudioModule() override;

    // The current engine's module, or null.
    static AudioModule* find();
    // The same, logging that `c` is silent without it.
    static AudioModule* require(const Component& c);

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v) { listenerVolume_ = v; }
    bool paused() const { return paused_; }
    void setPaused(bool p) { paused_ = p; }
    // The listener the sources are heard from; the first one enabled wins.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    void add(AudioListener& l);
    void remove(AudioListener& l);
    void add(AudioSource& s);
    void remove(AudioSource& s);

    VoiceId newVoice() { return nextVoice_++; }
    void record(const AudioSource& s, const std::string& clip, const char* kind);
    AudioLog::Page logSince(std::size_t mark) const { return log_.since(mark); }
    std::size_t logMark() const { return log_.nextMark(); }

    // The first audio source on the object; nothing when it has none.
    static std::optional<AudioSourceInfo> describe(const GameObject& object);

    void endOfFrame() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    AudioLog log_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
