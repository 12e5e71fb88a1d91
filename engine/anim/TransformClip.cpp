/*
 * Poses a hierarchy of transforms from keyframes. The time is wrapped or clamped once for the
 * whole clip, then each track finds its transform below the root, interpolates its keys and writes
 * one local property. Tracks without keys are skipped before valueAt, which needs at least one.
 */
#include "engine/anim/TransformClip.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <algorithm>

namespace engine {
namespace {

glm::vec3 valueAt(const std::vector<Keyframe>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        // Stops at the first key not earlier than time. Two keys at one time make a jump: the
        // earlier value holds at that time, the later one just after.
        if (time > b.time) continue;
        const float span = b.time - a.time;
        const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * t;
    }
    return keys.back().value;
}

void apply(const TransformTrack& track, Transform& t, float time) {
    const glm::vec3 v = valueAt(track.keys, time);
    switch (track.property) {
    case TrackProperty::Position: t.setLocalPosition(v); break;
    // Angles are interpolated before conversion, so keys at 0 and 350 degrees pass through 175
    // instead of going the short way.
    case TrackProperty::Rotation: t.setLocalRotation(Rotation::euler(v)); break;
    case TrackProperty::Scale: t.setLocalScale(v); break;
    }
}

}  // namespace

float TransformClip::length() const {
    float end = 0.0f;
    for (const auto& track : tracks)
        if (!track.keys.empty()) end = std::max(end, track.keys.back().time);
    return end;
}

void TransformClip::sample(float time, Transform& root) const {
    const float end = length();
    // A looping clip of 2 s sampled at 5 s is posed at 1 s. The end > 0 test avoids wrapping over
    // a zero length.
    const float at = loop && end > 0.0f ? Mathf::Repeat(time, end) : std::clamp(time, 0.0f, end);
    for (const auto& track : tracks) {
        if (track.keys.empty()) continue;
        Transform* t = root.find(track.path);
        if (t) apply(track, *t, at);
    }
}

}  // namespace engine
