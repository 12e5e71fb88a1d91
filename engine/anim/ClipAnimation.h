#pragma once
#include "engine/anim/TransformClip.h"
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace engine {

// Plays one of its named transform clips on its object, in game time; a clip that does not
// loop plays once and leaves the object in its last pose.
class ClipAnimation : public Behaviour {
public:
    std::vector<TransformClip> clips;
    // Played by play("") and, with playAutomatically, whenever the object is activated.
    std::string clip;
    bool playAutomatically = false;

    // Starts the named clip from its beginning ("" is `clip`); an unknown name is logged.
    void play(const std::string& name);
    void stop();
    bool isPlaying() const { return current() != nullptr; }
    // The name of the clip playing, "" when none.
    const std::string& playingClip() const;
    const TransformClip* findClip(const std::string& name) const;

    void onEnable() override;
    void onDisable() override;
    // Called by the animation module each frame.
    void advance(float dt);

    BOOST_DESCRIBE_CLASS(ClipAnimation, (Behaviour), (clips, clip, playAutomatically, play, stop), (), ())

private:
    const TransformClip* current() const;

    int playing_ = -1;  // index into clips
    float time_ = 0.0f;
};

}  // namespace engine
