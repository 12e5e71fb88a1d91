/*
 * Walks the tracks of a cut-scene and reports faults to a ValueReader, changing nothing in the
 * scene. run() goes through the lists in turn; each track's method checks its target, whether its
 * list is empty, and then its items one by one. The reader's pointer is shared state: it is pushed
 * and popped around each check, so an error lands on the value being looked at. Checking does not
 * stop at a fault, so one run can report several.
 */
#include "engine/anim/CutSceneContentCheck.h"

#include "engine/anim/CutScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ValueReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Keeps the reader's pointer one key deeper for as long as it lives.
class At {
public:
    // Push and pop must balance, also on an early return, so the destructor does the pop. Copying
    // is deleted because a copy would pop the same key twice.
    At(ValueReader& r, const std::string& key) : r_(r) { r_.push(key); }
    ~At() { r_.pop(); }
    At(const At&) = delete;
    At& operator=(const At&) = delete;

private:
    ValueReader& r_;
};

// Walks a list field, its pointer at each element in turn.
template <class T, class F>
void each(ValueReader& r, const char* field, const std::vector<T>& list, F&& f) {
    // Inside `f` the pointer has gained two keys, such as "keys" and "0"; an At for "time" in
    // there then names keys/0/time.
    At at(r, field);
    for (std::size_t i = 0; i < list.size(); ++i) {
        At element(r, std::to_string(i));
        f(list[i], i);
    }
}

}  // namespace

void CutSceneContentCheck::run(const CutScene& scene) {
    // 0 is no fault: it means the length is taken from the content, and time() then applies no
    // upper limit.
    if (duration_ < 0.0f) {
        At at(r_, "duration");
        r_.error(fmt::format("a negative duration ({} s)", duration_));
    }
    each(r_, "activationTracks", scene.activationTracks, [&](const auto& t, std::size_t) { activation(t); });
    each(r_, "transformTracks", scene.transformTracks, [&](const auto& t, std::size_t) { transform(t); });
    each(r_, "animatorTracks", scene.animatorTracks, [&](const auto& t, std::size_t) { animator(t); });
    each(r_, "cameraTracks", scene.cameraTracks, [&](const auto& t, std::size_t) { camera(t); });
    each(r_, "audioTracks", scene.audioTracks, [&](const auto& t, std::size_t) { audio(t); });
    signalTimes(scene.signals);
}

void CutSceneContentCheck::activation(const CutSceneActivationTrack& track) {
    target(static_cast<bool>(track.target), "target", "a track without a target: it names the object it switches");
    if (track.spans.empty()) empty("spans", "an activation track without spans");
    spans(track.spans);
}

void CutSceneContentCheck::transform(const CutSceneTransformTrack& track) {
    target(static_cast<bool>(track.target), "target", "a track without a target: it names the object it moves");
    if (track.keys.empty()) empty("keys", "a track without keys");
    // No path at all is fine, as is one of two or more points; exactly one is the fault.
    if (track.path.size() == 1) {
        At at(r_, "path");
        r_.error("a path of one point: a path needs two or more");
    }
    each(r_, "keys", track.keys, [&](const CutScenePoseKey& k, std::size_t i) {
        // The first key has no predecessor, so the 0 passed for it is just a filler that `first`
        // makes time() ignore.
        time(k.time, i ? track.keys[i - 1].time : 0.0f, i == 0, "time");
        // `along` is checked only for tracks with a path.
        if (!track.path.empty() && (k.along < 0.0f || k.along > 1.0f)) {
            At at(r_, "along");
            r_.error(fmt::format("\"along\" is 0 to 1 of the path, found {}", k.along));
        }
    });
}

void CutSceneContentCheck::animator(const CutSceneAnimatorTrack& track) {
    target(static_cast<bool>(track.target), "target", "a track without a target: it names the animator it sets");
    if (track.keys.empty()) empty("keys", "a track without keys");
    each(r_, "keys", track.keys, [&](const CutSceneAnimatorKey& k, std::size_t i) {
        time(k.time, i ? track.keys[i - 1].time : 0.0f, i == 0, "time");
        if (k.parameter.empty()) {
            At at(r_, "parameter");
            r_.error("a key without a parameter");
        }
    });
}

void CutSceneContentCheck::camera(const CutSceneCameraTrack& track) {
    if (track.shots.empty()) empty("shots", "a camera track without shots");
    each(r_, "shots", track.shots, [&](const CutSceneShot& s, std::size_t i) {
        target(static_cast<bool>(s.camera), "camera", "a shot without a camera");
        // Only the starts must be in order, so overlapping shots pass: of 0 to 5 and 3 to 8 in one
        // track, the first is shown until 5, as poseCameras() takes the first match.
        time(s.start, i ? track.shots[i - 1].start : 0.0f, i == 0, "start");
        // Equal times are a fault too, since a shot excludes its end and would not be shown at
        // all.
        if (s.end <= s.start) {
            At at(r_, "end");
            r_.error(fmt::format("a shot that ends ({} s) before it starts ({} s)", s.end, s.start));
        }
    });
}

void CutSceneContentCheck::audio(const CutSceneAudioTrack& track) {
    target(static_cast<bool>(track.target), "target", "a track without a target: it names the audio source it plays on");
    if (track.sounds.empty()) empty("sounds", "an audio track without sounds");
    each(r_, "sounds", track.sounds, [&](const CutSceneSound& s, std::size_t i) {
        time(s.start, i ? track.sounds[i - 1].start : 0.0f, i == 0, "start");
        // `end` matters for loops alone; a one-shot is played without it, so any value passes.
        if (s.loop && s.end <= s.start) {
            At at(r_, "end");
            r_.error(fmt::format("a loop that ends ({} s) before it starts ({} s)", s.end, s.start));
        }
    });
}

void CutSceneContentCheck::signalTimes(const std::vector<CutSceneSignal>& signals) {
    each(r_, "signals", signals, [&](const CutSceneSignal& s, std::size_t i) {
        time(s.time, i ? signals[i - 1].time : 0.0f, i == 0, "time");
    });
}

void CutSceneContentCheck::spans(const std::vector<CutSceneSpan>& list) {
    each(r_, "spans", list, [&](const CutSceneSpan& s, std::size_t i) {
        time(s.start, i ? list[i - 1].start : 0.0f, i == 0, "start");
        if (s.end <= s.start) {
            At at(r_, "end");
            r_.error(fmt::format("a span that ends ({} s) before it starts ({} s)", s.end, s.start));
        }
    });
}

// Reports at most one fault per time, the first that applies. Equal neighbours are in order. Each
// time is compared with the one just before it, not with the largest so far: for 1, 5, 3, 4 only
// the 3 is reported. Callers pass starts and key times, so an end beyond the duration is not
// reported.
void CutSceneContentCheck::time(float t, float previous, bool first, const char* key) {
    At at(r_, key);
    if (t < 0.0f) r_.error(fmt::format("a time before the start ({} s)", t));
    else if (!first && t < previous) r_.error(fmt::format("out of time order: {} s comes after {} s", t, previous));
    else if (duration_ > 0.0f && t > duration_) r_.error(fmt::format("{} s is after the end of the cut-scene ({} s)", t, duration_));
}

// The error sits on the list itself, as there is no element to point at.
void CutSceneContentCheck::empty(const char* list, const char* message) {
    At at(r_, list);
    r_.error(message);
}

// A target the content names but that did not resolve has its own error already.
void CutSceneContentCheck::target(bool present, const char* key, const char* message) {
    // The key is pushed even when the target is present, because reportedAt() needs the full
    // pointer of the field.
    At at(r_, key);
    if (!present && !reportedAt(r_.pointer())) r_.error(message);
}

bool CutSceneContentCheck::reportedAt(const std::string& pointer) const {
    // rfind() with position 0 can match only at the beginning, so this is a "starts with" test: an
    // error at the pointer itself or deeper inside that value counts as already reported.
    for (const auto& e : r_.errors())
        if (e.pointer.rfind(pointer, 0) == 0) return true;
    return false;
}

}  // namespace engine
