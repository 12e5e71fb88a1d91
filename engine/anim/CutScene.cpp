/*
 * Plays a cut-scene: begin() notes what has to be put back, gathers animator keys, sounds and
 * signals into one sorted list of cues and poses time 0. From then on advance() moves the time on,
 * poses objects and cameras for it, and then fires the cues it has reached, with nextCue_ marking
 * how far the play has come. A play ends through finish(), when it reaches its end or is skipped,
 * or through onDisable(). Both call settle(), but only finish() invokes onEnd.
 */
#include "engine/anim/CutScene.h"

#include "engine/anim/AnimationModule.h"
#include "engine/anim/CutSceneContentCheck.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ValueReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times are sums of 1/60; an item due "now" must not miss by a rounding error.
constexpr float kTimeEpsilon = 1e-5f;

// A span includes its start and excludes its end: with spans 1 to 3 and 3 to 5, time 3 falls in
// the second alone and time 5 in neither.
bool inSpans(const std::vector<CutSceneSpan>& spans, float time) {
    for (const auto& s : spans)
        if (time >= s.start && time < s.end) return true;
    return false;
}

}  // namespace

// A positive `duration` wins even when items lie beyond it. Otherwise the latest item decides, and
// a sound that does not loop counts by its start: a span ending at 3 s and a one-shot at 4 s give
// 4 s.
float CutScene::length() const {
    if (duration > 0.0f) return duration;
    float end = 0.0f;
    for (const auto& t : activationTracks)
        for (const auto& s : t.spans) end = std::max(end, s.end);
    // Reading just the last key relies on the keys being in time order, which the content check
    // asks for.
    for (const auto& t : transformTracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const auto& t : animatorTracks)
        for (const auto& k : t.keys) end = std::max(end, k.time);
    for (const auto& t : cameraTracks)
        for (const auto& s : t.shots) end = std::max(end, s.end);
    for (const auto& t : audioTracks)
        for (const auto& s : t.sounds) end = std::max(end, s.loop ? s.end : s.start);
    for (const auto& s : signals) end = std::max(end, s.time);
    return end;
}

void CutScene::checkContent(ValueReader& r) const { CutSceneContentCheck(r, duration).run(*this); }

void CutScene::onEnable() {
    if (auto* m = AnimationModule::require(*this)) m->add(*this);
    begin();
}

void CutScene::onDisable() {
    if (auto* m = AnimationModule::find()) m->remove(*this);
    // finish() has already cleared playing_, so a cut-scene that ran to its end is not settled
    // again when its object is deactivated later.
    if (!playing_) return;
    playing_ = false;
    settle();
}

void CutScene::begin() {
    logFaults();
    ++play_;
    playing_ = true;
    time_ = 0.0f;
    // Taken once per play, so edits of the tracks while it runs do not move its end.
    length_ = length();
    collectCues();
    // Read before pose(0) switches anything; otherwise Revert would bring back the first pose
    // instead of the state before the play.
    wasActive_.assign(activationTracks.size(), false);
    for (std::size_t i = 0; i < activationTracks.size(); ++i)
        if (GameObject* go = activationTracks[i].target.get()) wasActive_[i] = go->activeSelf();
    // -1 equals neither 0 nor 1, so the first pose switches each target that resolves, whatever
    // state it is in.
    shown_.assign(activationTracks.size(), -1);
    loops_.clear();
    // Must come before pose(0): a shot at time 0 holds back the cameras rendering then, and an own
    // shot camera still enabled would be among those turned on again at the end.
    cameras_.begin(ownShotCameras());
    pose(0.0f);
}

// Content from files was checked when it was read; content made in code is checked here.
void CutScene::logFaults() const {
    LiveValueReader r;
    // Faults are logged and nothing more; the play goes on with the content as it is.
    checkContent(r);
    for (const auto& e : r.errors()) logError("{} at {}: {}", describe(), e.pointer, e.message);
}

void CutScene::collectCues() {
    cues_.clear();
    nextCue_ = 0;
    for (std::uint32_t t = 0; t < animatorTracks.size(); ++t)
        for (std::uint32_t k = 0; k < animatorTracks[t].keys.size(); ++k)
            cues_.push_back({animatorTracks[t].keys[k].time, CueKind::AnimatorKey, t, k});
    for (std::uint32_t t = 0; t < audioTracks.size(); ++t) {
        for (std::uint32_t s = 0; s < audioTracks[t].sounds.size(); ++s) {
            const CutSceneSound& sound = audioTracks[t].sounds[s];
            cues_.push_back({sound.start, CueKind::SoundStart, t, s});
            if (sound.loop) cues_.push_back({sound.end, CueKind::SoundStop, t, s});
        }
    }
    for (std::uint32_t s = 0; s < signals.size(); ++s) cues_.push_back({signals[s].time, CueKind::Signal, 0, s});
    // At equal times CueKind decides: a loop ending at 2 s is stopped before another starts on the
    // same source at 2 s. The stable sort keeps content order among cues equal in both.
    std::stable_sort(cues_.begin(), cues_.end(), [](const Cue& a, const Cue& b) {
        return a.time < b.time || (a.time == b.time && a.kind < b.kind);
    });
}

std::vector<Camera*> CutScene::ownShotCameras() const {
    std::vector<Camera*> own;
    for (const auto& track : cameraTracks)
        for (const auto& shot : track.shots)
            if (Camera* c = shot.camera.get(); c && c->transform().isChildOf(&transform())) own.push_back(c);
    return own;
}

void CutScene::advance(float dt) {
    if (!playing_) return;
    time_ = std::min(time_ + dt, length_);
    pose(time_);
    // After false the play this call belonged to is over, and finishing here would end a play that
    // a cue has just restarted.
    if (!fireCues(time_, false)) return;
    if (time_ + kTimeEpsilon >= length_) finish();
}

// Cues beyond length_ stay unfired here too: with a duration of 5, a signal at 6 s is not reached.
void CutScene::skip() {
    if (!playing_) return;
    time_ = length_;
    pose(time_);
    if (!fireCues(time_, true)) return;
    finish();
}

void CutScene::pose(float time) {
    poseActivations(time);
    for (const auto& track : transformTracks) track.apply(time);
    poseCameras(time);
}

// An object is switched only when its track wants it otherwise than last time, so what a mission
// does to it in between stands until the track changes its mind.
void CutScene::poseActivations(float time) {
    for (std::size_t i = 0; i < activationTracks.size() && i < shown_.size(); ++i) {
        GameObject* go = activationTracks[i].target.get();
        // shown_ is left alone here, so a target that resolves later in the play still gets
        // switched.
        if (!go) continue;
        const signed char want = inSpans(activationTracks[i].spans, time) ? 1 : 0;
        if (shown_[i] == want) continue;
        shown_[i] = want;
        go->setActive(want == 1);
    }
}

// The first track with a shot at this time picks the camera.
void CutScene::poseCameras(float time) {
    Camera* wanted = nullptr;
    for (const auto& track : cameraTracks) {
        for (const auto& shot : track.shots) {
            if (time < shot.start || time >= shot.end) continue;
            wanted = shot.camera.get();
            break;
        }
        // A shot whose camera is gone leaves `wanted` null and the next track gets its turn. If no
        // track has one, show(nullptr) gives the screen back.
        if (wanted) break;
    }
    cameras_.show(wanted);
}

bool CutScene::fireCues(float upTo, bool skipping) {
    const unsigned play = play_;
    while (nextCue_ < cues_.size() && cues_[nextCue_].time <= upTo + kTimeEpsilon) {
        // Copied, and nextCue_ moved on, before firing: a cue may restart the cut-scene, which
        // rebuilds cues_, or call skip(), which must go on with the cue after this one.
        const Cue cue = cues_[nextCue_++];
        fire(cue, skipping);
        // playing_ alone would miss a restart. Without the play_ test, a restart from a cue at 7 s
        // would at once fire the new play's cues up to 7 s.
        if (play != play_ || !playing_) return false;
    }
    return true;
}

// The lists may have been edited since the cues were collected: an item gone is passed over.
void CutScene::fire(const Cue& cue, bool skipping) {
    switch (cue.kind) {
    case CueKind::AnimatorKey:
        if (cue.track < animatorTracks.size() && cue.item < animatorTracks[cue.track].keys.size())
            if (Animator* a = animatorTracks[cue.track].target.get()) animatorTracks[cue.track].keys[cue.item].applyTo(*a);
        break;
    case CueKind::SoundStart:
        // Stops still run when skipping, so loops started before the skip end; a stop whose loop
        // did not start finds nothing in loops_.
        if (!skipping) playSound(cue, true);
        break;
    case CueKind::SoundStop: playSound(cue, false); break;
    case CueKind::Signal:
        if (cue.item < signals.size()) signals[cue.item].event.invoke();
        break;
    }
}

void CutScene::playSound(const Cue& cue, bool start) {
    if (cue.track >= audioTracks.size() || cue.item >= audioTracks[cue.track].sounds.size()) return;
    const CutSceneAudioTrack& track = audioTracks[cue.track];
    const CutSceneSound& sound = track.sounds[cue.item];
    AudioSource* source = track.target.get();
    if (!source) return;
    if (!start) {
        const auto it = std::find(loops_.begin(), loops_.end(), track.target);
        if (it == loops_.end()) return;
        loops_.erase(it);
        // The source may have moved on to another clip. With loop A from 0 to 5 and B from 3 to 8
        // on one source, the stop at 5 removes one entry but leaves B playing until 8.
        if (source->clip == sound.clip) source->stop();
        return;
    }
    if (!sound.loop) {
        // One-shots are not entered in loops_, so neither a stop cue nor settle() cuts them off.
        source->playOneShot(sound.clip, sound.volume);
        return;
    }
    source->clip = sound.clip;
    source->loop = true;
    source->volume = sound.volume;
    source->play();
    loops_.push_back(track.target);
}

void CutScene::finish() {
    // Cleared before settle(), whose end states may deactivate this very object: onDisable() then
    // returns early. onEnd comes last, so its handlers find everything settled and may start a new
    // play.
    playing_ = false;
    time_ = length_;
    settle();
    onEnd.invoke();
}

// What a play leaves behind, whether it ended or was stopped.
void CutScene::settle() {
    cameras_.show(nullptr);
    stopLoops();
    applyEndStates();
}

void CutScene::stopLoops() {
    for (const Ref<AudioSource>& s : loops_)
        if (AudioSource* source = s.get()) source->stop();
    loops_.clear();
}

void CutScene::applyEndStates() {
    // Tracks added since begin() have no recorded state and are passed over.
    for (std::size_t i = 0; i < activationTracks.size() && i < wasActive_.size(); ++i) {
        GameObject* go = activationTracks[i].target.get();
        if (!go) continue;
        switch (activationTracks[i].afterPlay) {
        case CutSceneEndState::Revert: go->setActive(wasActive_[i]); break;
        case CutSceneEndState::Keep: break;
        case CutSceneEndState::Active: go->setActive(true); break;
        case CutSceneEndState::Inactive: go->setActive(false); break;
        }
    }
}

}  // namespace engine
