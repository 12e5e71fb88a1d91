/*
 * Declares a component that only holds references: audio sources, clips, two sound objects and a
 * mixer, with no methods of its own. The fields are public and are named again in the describe
 * list at the end, which makes them reachable by name.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// The base class below takes this type as its template argument, and a declaration is enough to
// name it there.
class SoundManager;

// What the sound manager plays through, wired in the scene: its sources, its clips, the bike's
// and the background's sound objects and the vehicle mixer.
class SoundLibrary : public Singleton<SoundManager> {
public:
    engine::Ref<engine::AudioSource> backgroundSource;
    engine::Ref<engine::AudioSource> fuelFillSource;
    engine::Ref<engine::AudioSource> waterFillingSource;
    engine::Ref<engine::AudioSource> engineOilFillingSource;
    engine::Ref<engine::AudioSource> typingSource;
    engine::Ref<engine::AudioSource> mainSource;
    // An AudioSource, although its name resembles overTakeSound and alertSound, which are clips.
    engine::Ref<engine::AudioSource> ConveyorBeltSound;
    engine::Ref<engine::AudioClip> gameBackgroundClip;
    // Riding music; one is picked at random each time.
    std::vector<engine::Ref<engine::AudioClip>> insideCarClip;
    engine::Ref<engine::AudioClip> buttonClickClip;
    engine::Ref<engine::AudioClip> buttonLevelSelClip;
    engine::Ref<engine::AudioClip> pickupClip;
    engine::Ref<engine::AudioClip> carDoorOpenAudioClip;
    engine::Ref<engine::AudioClip> carDoorCloseAudioClip;
    engine::Ref<engine::AudioClip> doorOpenAudioClip;
    engine::Ref<engine::AudioClip> doorCloseAudioClip;
    engine::Ref<engine::AudioClip> errorClip;
    engine::Ref<engine::AudioClip> CashClip;
    engine::Ref<engine::AudioClip> nozzlePickupClip;
    engine::Ref<engine::AudioClip> buyFuelClip;
    engine::Ref<engine::AudioClip> tapHoldClip;
    engine::Ref<engine::AudioClip> needleClip;
    engine::Ref<engine::AudioClip> levelUpClip;
    engine::Ref<engine::AudioClip> tickClip;
    engine::Ref<engine::AudioClip> productSelectionClip;
    engine::Ref<engine::AudioClip> beepClip;
    engine::Ref<engine::AudioClip> rpDeductClip;
    engine::Ref<engine::AudioClip> tutorialCompleteClip;
    engine::Ref<engine::AudioClip> overTakeSound;
    engine::Ref<engine::AudioClip> alertSound;
    // This and the next field refer to whole objects, not sources, so they can be activated or
    // deactivated but not played directly.
    engine::Ref<engine::GameObject> bikeSounds;
    engine::Ref<engine::GameObject> backGroundSoundObj;
    // Exposes "volume" in decibels: 0 is full, -80 silent.
    engine::Ref<engine::AudioMixer> _CarAudioMixers;

    // Boost.Describe sees only what is listed here: the base, then the public members, with the
    // two empty lists standing for protected and private ones. A new field has to be added by
    // hand, or code that walks the description will not find it. Renaming a field also changes the
    // name under which it is seen.
    BOOST_DESCRIBE_CLASS(SoundLibrary, (Singleton<SoundManager>),
                         (backgroundSource, fuelFillSource, waterFillingSource, engineOilFillingSource, typingSource,
                          mainSource, ConveyorBeltSound, gameBackgroundClip, insideCarClip, buttonClickClip,
                          buttonLevelSelClip, pickupClip, carDoorOpenAudioClip, carDoorCloseAudioClip,
                          doorOpenAudioClip, doorCloseAudioClip, errorClip, CashClip, nozzlePickupClip, buyFuelClip,
                          tapHoldClip, needleClip, levelUpClip, tickClip, productSelectionClip, beepClip, rpDeductClip,
                          tutorialCompleteClip, overTakeSound, alertSound, bikeSounds, backGroundSoundObj,
                          _CarAudioMixers),
                         (), ())
};

}  // namespace game
