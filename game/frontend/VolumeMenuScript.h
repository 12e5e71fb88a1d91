#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// The settings panel: music and sound on or off, and the tilt-steering choice. The choices live in
// memory only (GameManager, MainManager); the sound sources pick them up by themselves.
class VolumeMenuScript : public engine::Behaviour {
public:
    // The volumes restored when music or sound is switched back on.
    float soundvalue = 0.0f;
    float musicvalue = 0.0f;
    // Each "on" button shows while its setting is off, and the reverse.
    engine::Ref<engine::GameObject> soundOnButton;
    engine::Ref<engine::GameObject> soundOffButton;
    engine::Ref<engine::GameObject> musicOnButton;
    engine::Ref<engine::GameObject> musicOffButton;
    engine::Ref<engine::GameObject> tiltOnButton;
    engine::Ref<engine::GameObject> tiltOffButton;

    // The tilt buttons are not refreshed here: they keep their last state within the scene.
    void onEnable() override;

    void MusicVolumeSet(bool _flag);
    void SoundVolumeSet(bool _flag);
    void TiltControllerSet(bool _flag);

    BOOST_DESCRIBE_CLASS(VolumeMenuScript, (engine::Behaviour),
                         (soundvalue, musicvalue, soundOnButton, soundOffButton, musicOnButton, musicOffButton,
                          tiltOnButton, tiltOffButton, MusicVolumeSet, SoundVolumeSet, TiltControllerSet),
                         (), ())
};

}  // namespace game
