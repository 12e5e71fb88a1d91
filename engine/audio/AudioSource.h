#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioGain.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixer;
class AudioModule;

// Plays clips from its object: one clip at a time through play(), any number of overlapping
// one-shots beside it. Playback runs in real time, so a time scale of 0 does not stop a sound;
// the listener's pause flag holds every source in place.
class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // also the playback speed
    bool loop = false;
    bool mute = false;
    // Plays the clip whenever the source becomes enabled and active.
    bool playOnAwake = true;
    // 0 = heard the same everywhere, 1 = fades with distance from the listener and pans.
    float spatialBlend = 0.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // "<mixer>" routes to that mixer's Master group, "<mixer>/<group>" to one of its groups.
    std::string outputMixerGroup;

    // The clip from its start (again, when it was playing).
    void play();
    // Silences the clip and every one-shot.
    void stop();
    void pause();
    void unPause();
    // Plays `oneShot` once beside whatever plays, at volume × volumeScale.
    void playOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    // A clip or a one-shot is sounding (not when paused).
    bool isPlaying() const;
    // Seconds into the clip that play() started; 0 when it is not playing.
    float time() const;
    // The gain the clip plays at now; a one-shot plays at this × its volume scale.
    float effectiveGain() const;
    // Voices sounding or held: the clip and each one-shot.
    int voiceCount() const;

    void onEnable() override;
    void onDisable() override;
    // Called by the audio module at the end of each frame, with 0 while the listener is paused.
    void advance(float dt, AudioModule& module);

    BOOST_DESCRIBE_CLASS(AudioSource, (Behaviour),
                         (clip, volume, pitch, loop, mute, playOnAwake, spatialBlend, rolloffMode, minDistance, maxDistance,
                          outputMixerGroup, play, stop, pause, unPause, playOneShot, isPlaying, time),
                         (), ())

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        float position = 0.0f;  // seconds into the clip
        float volumeScale = 1.0f;
    };

    AudioModule* module();
    void startVoice(AudioModule& module, const Voice& v, bool loops);
    void silence(AudioModule& module);
    // False when the voice came to its end.
    bool step(Voice& v, float dt, bool loops) const;
    VoiceMix mixOf(const Voice& v, bool loops, const AudioModule& module) const;
    float mixerGain() const;
    void resolveRoute() const;

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    bool warnedNoModule_ = false;
    bool warnedNoClip_ = false;
    // The mixer group outputMixerGroup named when it was last looked up.
    mutable std::string routeName_;
    mutable Ref<AudioMixer> routeMixer_;
    mutable std::string routeGroup_;
};

}  // namespace engine
