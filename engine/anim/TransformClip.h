#pragma once
#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {

class Transform;

enum class TrackProperty { Position, Rotation, Scale };
BOOST_DESCRIBE_ENUM(TrackProperty, Position, Rotation, Scale)

// One key of a track: a local position, local Euler angles (degrees) or local scale.
struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};
BOOST_DESCRIBE_STRUCT(Keyframe, (), (time, value))

// One property of one transform over time, the transform named by its path below the animated
// object ("" is the object itself). Keys are in time order; values between them are linear.
struct TransformTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;
};
BOOST_DESCRIBE_STRUCT(TransformTrack, (), (path, property, keys))

// A named transform animation, e.g. a needle's vibration; clip animations and animator states
// play them.
class TransformClip {
public:
    std::string name;
    bool loop = false;
    std::vector<TransformTrack> tracks;

    // The time of the last key of any track.
    float length() const;
    // Poses the tracks' transforms below `root` at `time` (wrapped when the clip loops, held at
    // the ends otherwise). Tracks whose path names no transform are skipped.
    void sample(float time, Transform& root) const;

    BOOST_DESCRIBE_CLASS(TransformClip, (), (name, loop, tracks), (), ())
};

}  // namespace engine
