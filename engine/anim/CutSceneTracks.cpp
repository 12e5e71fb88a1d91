/*
 * Poses a track's target for a moment of the cut-scene and passes animator keys on to an animator.
 * The cut-scene time is first mapped to the track's own time, then the two keys around it are
 * found and blended, and a path, if there is one, replaces the blended position. Nothing is
 * remembered between calls, so times may come in any order, but the keys must be sorted by time
 * because they are searched by bisection.
 */
#include "engine/anim/CutSceneTracks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The track's own time: held at its ends, or wrapped round its keys when it loops.
float trackTime(const CutSceneTransformTrack& track, float time) {
    const float first = track.keys.front().time;
    const float last = track.keys.back().time;
    // With keys from 2 to 5 s, time 9 gives 2 + Repeat(7, 3) = 3. The last > first test keeps a
    // single key, or keys at one time, from wrapping over a zero length.
    if (track.wrap == CutSceneWrap::Loop && time > last && last > first) return first + Mathf::Repeat(time - first, last - first);
    return std::clamp(time, first, last);
}

// A point of the path `along` its length (0..1), and the way the path goes there.
struct PathPoint {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};
};

PathPoint pointAlong(const std::vector<glm::vec3>& path, float along) {
    if (path.size() < 2) return {path.empty() ? glm::vec3(0.0f) : path.front(), glm::vec3(0.0f)};
    float total = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) total += glm::distance(path[i - 1], path[i]);
    // Progress is measured by length, not by point count: with legs of 1 and 3, along 0.5 is 2
    // units, which lies a third of the way into the second leg.
    float left = std::clamp(along, 0.0f, 1.0f) * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const glm::vec3 step = path[i] - path[i - 1];
        const float length = glm::length(step);
        if (left <= length || i + 1 == path.size()) {
            // A leg between two equal points would divide by zero, so it counts as finished. The
            // min stops rounding from carrying the last leg past its end.
            const float u = length > 0.0f ? std::min(left / length, 1.0f) : 1.0f;
            return {path[i - 1] + step * u, step};
        }
        left -= length;
    }
    return {path.back(), glm::vec3(0.0f)};
}

}  // namespace

void CutSceneTransformTrack::apply(float time) const {
    GameObject* go = target.get();
    if (!go || keys.empty()) return;
    const float t = trackTime(*this, time);
    // Finds the first key strictly later than t, so of several keys at one time the last wins. At
    // the last key a and b are the same key, the span is 0 and u becomes 1.
    const auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CutScenePoseKey& k) { return v < k.time; });
    const CutScenePoseKey& b = after == keys.end() ? keys.back() : *after;
    const CutScenePoseKey& a = after == keys.begin() ? b : *(after - 1);
    const float span = b.time - a.time;
    float u = span > 0.0f ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
    // Flat at both keys: u 0.25 becomes 0.15625, while 0.5 stays 0.5.
    if (interpolation == CutSceneInterpolation::Smooth) u = u * u * (3.0f - 2.0f * u);

    glm::vec3 position = a.position + (b.position - a.position) * u;
    glm::quat rotation = Rotation::slerp(a.rotation, b.rotation, u);
    if (!path.empty()) {
        const PathPoint p = pointAlong(path, a.along + (b.along - a.along) * u);
        position = p.position;
        // A path of one point or a zero-length leg has no direction, so the keys' rotation stays
        // in use.
        if (faceAlongPath && glm::length(p.direction) > 1e-6f) rotation = Rotation::lookRotation(p.direction);
    }
    Transform& tr = go->transform();
    const bool local = space == CutSceneSpace::Local;
    if (keyPosition) local ? tr.setLocalPosition(position) : tr.setPosition(position);
    if (keyRotation) local ? tr.setLocalRotation(rotation) : tr.setRotation(rotation);
}

void CutSceneAnimatorKey::applyTo(Animator& animator) const {
    switch (type) {
    case AnimatorParameterType::Float: animator.setFloat(parameter, value); break;
    // Rounds to the nearest integer, where a bare cast would turn 2.9999 into 2.
    case AnimatorParameterType::Int: animator.setInteger(parameter, static_cast<int>(std::lround(value))); break;
    case AnimatorParameterType::Bool: animator.setBool(parameter, value != 0.0f); break;
    case AnimatorParameterType::Trigger: animator.setTrigger(parameter); break;
    }
}

}  // namespace engine
