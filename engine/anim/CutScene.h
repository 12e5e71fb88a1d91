#pragma once
#include "engine/anim/CutSceneCameras.h"
#include "engine/anim/CutSceneTracks.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class ValueReader;

// A timed sequence of content tracks. It plays from its start whenever its object is activated
// and stops when it is deactivated, in game time, so a time scale of 0 holds it. Each frame it
// poses its tracks at its time; the animator keys, sounds and signals it reaches or passes fire
// once each, in time order, and `onEnd` fires when it reaches its end.
class CutScene : public Behaviour {
public:
    // Seconds; 0 ends it with its last key, span, sound or signal.
    float duration = 0.0f;
    std::vector<CutSceneActivationTrack> activationTracks;
    std::vector<CutSceneTransformTrack> transformTracks;
    std::vector<CutSceneAnimatorTrack> animatorTracks;
    std::vector<CutSceneCameraTrack> cameraTracks;
    std::vector<CutSceneAudioTrack> audioTracks;
    std::vector<CutSceneSignal> signals;
    EventList onEnd;

    bool isPlaying() const { return playing_; }
    // Seconds since it started; its length once it has ended.
    float time() const { return time_; }
    // `duration`, or the time of its last item when that is 0.
    float length() const;
    // Jumps to the end: the signals and animator keys not reached yet fire in order (the sounds do
    // not play), then the end as if it had played through.
    void skip();

    void onEnable() override;
    void onDisable() override;
    // Called by the animation module each frame.
    void advance(float dt);
    // Names each fault of the tracks at its place in the content.
    void checkContent(ValueReader& r) const;

    BOOST_DESCRIBE_CLASS(CutScene, (Behaviour),
                         (duration, activationTracks, transformTracks, animatorTracks, cameraTracks, audioTracks, signals,
                          onEnd, skip, isPlaying, time, length),
                         (), ())

private:
    enum class CueKind : std::uint8_t { SoundStop, AnimatorKey, SoundStart, Signal };
    // A moment something fires; the kind orders those of one time.
    struct Cue {
        float time;
        CueKind kind;
        std::uint32_t track;
        std::uint32_t item;
    };

    void begin();
    void logFaults() const;
    void collectCues();
    void pose(float time);
    void poseActivations(float time);
    void poseCameras(float time);
    // False when a cue stopped or restarted the cut-scene.
    bool fireCues(float upTo, bool skipping);
    void fire(const Cue& cue, bool skipping);
    void playSound(const Cue& cue, bool start);
    void finish();
    void settle();
    void stopLoops();
    void applyEndStates();
    std::vector<Camera*> ownShotCameras() const;

    std::vector<Cue> cues_;
    std::size_t nextCue_ = 0;
    // Per activation track: active before the play, and the state it was last given (-1: none yet).
    std::vector<bool> wasActive_;
    std::vector<signed char> shown_;
    // Audio sources playing a loop the cut-scene started.
    std::vector<Ref<AudioSource>> loops_;
    CutSceneCameras cameras_;
    float time_ = 0.0f;
    float length_ = 0.0f;
    bool playing_ = false;
    // Counts plays, so a cue that replays the cut-scene ends the loop of the play that fired it.
    unsigned play_ = 0;
};

}  // namespace engine
