#pragma once
#include "engine/anim/CutSceneTracks.h"

#include <string>
#include <vector>

namespace engine {

class CutScene;
class ValueReader;

// The faults that would make a cut-scene play other than its author meant, each reported at the
// JSON pointer of the value at fault: a track without a target or without keys, times out of
// order, before the start or after the end, spans that end before they start, paths too short.
class CutSceneContentCheck {
public:
    CutSceneContentCheck(ValueReader& reader, float duration) : r_(reader), duration_(duration) {}
    void run(const CutScene& scene);

private:
    void activation(const CutSceneActivationTrack& track);
    void transform(const CutSceneTransformTrack& track);
    void animator(const CutSceneAnimatorTrack& track);
    void camera(const CutSceneCameraTrack& track);
    void audio(const CutSceneAudioTrack& track);
    void signalTimes(const std::vector<CutSceneSignal>& signals);
    void spans(const std::vector<CutSceneSpan>& spans);
    // One item's time, in a list kept in time order.
    void time(float t, float previous, bool first, const char* key);
    void empty(const char* list, const char* message);
    void target(bool present, const char* key, const char* message);
    bool reportedAt(const std::string& pointer) const;

    ValueReader& r_;
    float duration_;
};

}  // namespace engine
