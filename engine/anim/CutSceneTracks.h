#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

#include <boost/describe.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

// The tracks of a cut-scene as content writes them. Times are seconds from the start of the
// cut-scene; within a track they come in time order.
namespace engine {

class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class ValueReader;

// From `start` up to (not including) `end`.
struct CutSceneSpan {
    float start = 0.0f;
    float end = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CutSceneSpan, (), (start, end))

// What an activation track leaves its object as once the cut-scene stops or ends.
enum class CutSceneEndState { Revert, Keep, Active, Inactive };
BOOST_DESCRIBE_ENUM(CutSceneEndState, Revert, Keep, Active, Inactive)

// The object is active inside its spans and inactive outside them while the cut-scene plays.
struct CutSceneActivationTrack {
    Ref<GameObject> target;
    std::vector<CutSceneSpan> spans;
    CutSceneEndState afterPlay = CutSceneEndState::Revert;
};
BOOST_DESCRIBE_STRUCT(CutSceneActivationTrack, (), (target, spans, afterPlay))

enum class CutSceneSpace { Local, World };
BOOST_DESCRIBE_ENUM(CutSceneSpace, Local, World)

// Smooth eases in and out of every key; Linear keeps an even pace between keys.
enum class CutSceneInterpolation { Linear, Smooth };
BOOST_DESCRIBE_ENUM(CutSceneInterpolation, Linear, Smooth)

// After its last key a track holds that pose, or starts again from its first key.
enum class CutSceneWrap { Hold, Loop };
BOOST_DESCRIBE_ENUM(CutSceneWrap, Hold, Loop)

// A pose at a time. With a path, `along` (0 = its first point, 1 = its last) places the target
// on the path and `position` is not used.
struct CutScenePoseKey {
    float time = 0.0f;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float along = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CutScenePoseKey, (), (time, position, rotation, along))

// The pose of an actor or a camera. `path` points are in the same space as the keys; with
// `faceAlongPath` the target looks where it goes instead of taking the keys' rotations.
struct CutSceneTransformTrack {
    Ref<GameObject> target;
    CutSceneSpace space = CutSceneSpace::Local;
    CutSceneInterpolation interpolation = CutSceneInterpolation::Linear;
    CutSceneWrap wrap = CutSceneWrap::Hold;
    bool keyPosition = true;
    bool keyRotation = true;
    std::vector<glm::vec3> path;
    bool faceAlongPath = false;
    std::vector<CutScenePoseKey> keys;

    // Poses the target as the track has it `time` seconds into the cut-scene.
    void apply(float time) const;
};
BOOST_DESCRIBE_STRUCT(CutSceneTransformTrack, (),
                      (target, space, interpolation, wrap, keyPosition, keyRotation, path, faceAlongPath, keys))

// Sets one animator parameter at its time; a trigger's value is not used.
struct CutSceneAnimatorKey {
    float time = 0.0f;
    std::string parameter;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float value = 0.0f;

    void applyTo(Animator& animator) const;
};
BOOST_DESCRIBE_STRUCT(CutSceneAnimatorKey, (), (time, parameter, type, value))

struct CutSceneAnimatorTrack {
    Ref<Animator> target;
    std::vector<CutSceneAnimatorKey> keys;
};
BOOST_DESCRIBE_STRUCT(CutSceneAnimatorTrack, (), (target, keys))

// One camera renders over its span, instead of every camera that rendered before.
struct CutSceneShot {
    float start = 0.0f;
    float end = 0.0f;
    Ref<Camera> camera;
};
BOOST_DESCRIBE_STRUCT(CutSceneShot, (), (start, end, camera))

struct CutSceneCameraTrack {
    std::vector<CutSceneShot> shots;
};
BOOST_DESCRIBE_STRUCT(CutSceneCameraTrack, (), (shots))

// A one-shot at `start`, or with `loop` the clip looping from `start` to `end`.
struct CutSceneSound {
    float start = 0.0f;
    float end = 0.0f;
    Ref<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
};
BOOST_DESCRIBE_STRUCT(CutSceneSound, (), (start, end, clip, loop, volume))

struct CutSceneAudioTrack {
    Ref<AudioSource> target;
    std::vector<CutSceneSound> sounds;
};
BOOST_DESCRIBE_STRUCT(CutSceneAudioTrack, (), (target, sounds))

// Calls its event list once per play, when the cut-scene's time reaches `time`.
struct CutSceneSignal {
    float time = 0.0f;
    EventList event;
};
BOOST_DESCRIBE_STRUCT(CutSceneSignal, (), (time, event))

}  // namespace engine
