#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace engine {

// Where the game is heard from (usually on the camera). The volume and the pause flag are global:
// they belong to the audio module and apply with or without a listener in the scene.
class AudioListener : public Behaviour {
public:
    // 0 silences every source, 1 is full.
    static float volume();
    static void setVolume(float volume);
    // While paused every source holds its place.
    static bool pause();
    static void setPause(bool paused);

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(AudioListener, (Behaviour), (), (), ())
};

}  // namespace engine
