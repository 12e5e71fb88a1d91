#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <boost/describe/class.hpp>

namespace game {

// Keeps its object's audio source in line with the player's sound and music settings, and the
// vehicle mixer's volume with the sound mute, checking every 0.1 s of real time so that changes
// made while the game is paused apply at once.
class AudioPause : public engine::Behaviour {
public:
    bool isSound = false;
    bool isMusic = false;
    bool isAudioMixer = false;

    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine settingsCheck();
    void applySettings();

    engine::Ref<engine::AudioSource> source_;
    engine::RoutineHandle check_;

public:
    BOOST_DESCRIBE_CLASS(AudioPause, (engine::Behaviour), (isSound, isMusic, isAudioMixer), (), ())
};

}  // namespace game
