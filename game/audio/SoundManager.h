/*
 * Declares the singleton component through which the game plays its sounds. The public references
 * are filled from the scene, the public methods pick a clip or a source among them, and three
 * private helpers do the playing for cues, music and doors. Callers fetch it with Instance() and
 * test the result before use. The describe lists at the end expose fields and operations by name,
 * so a new member may need an entry there as well as its declaration.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ReflectMore.h"
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// Every interface and gameplay sound: one-shot cues on a shared source, music on the background
// source, and the filling loops on sources of their own. Its sources, clips, the bike's and the
// background's sound objects and the vehicle mixer are wired in the scene.
class SoundManager : public Singleton<SoundManager> {
public:
    // Its clip is swapped by playMusic; its volume is taken from musicvalue in onEnable.
    engine::Ref<engine::AudioSource> backgroundSource;
    // This source, the three after it and ConveyorBeltSound each serve one pair of Play and Stop
    // methods. No clip is assigned to them in code, so they play the one the source already has.
    engine::Ref<engine::AudioSource> fuelFillSource;
    engine::Ref<engine::AudioSource> waterFillingSource;
    engine::Ref<engine::AudioSource> engineOilFillingSource;
    engine::Ref<engine::AudioSource> typingSource;
    // Shared by the cues that go through playCue; its volume is taken from soundvalue in onEnable.
    // Without it those cues are skipped with an error in the log.
    engine::Ref<engine::AudioSource> mainSource;
    // A source with Play and Stop methods, unlike the similarly named overTakeSound and
    // alertSound, which are clips.
    engine::Ref<engine::AudioSource> ConveyorBeltSound;
    engine::Ref<engine::AudioClip> gameBackgroundClip;
    // Riding music; one is picked at random each time.
    std::vector<engine::Ref<engine::AudioClip>> insideCarClip;
    engine::Ref<engine::AudioClip> buttonClickClip;
    engine::Ref<engine::AudioClip> buttonLevelSelClip;
    engine::Ref<engine::AudioClip> pickupClip;
    // This clip and the next three are played on the door's source, not on mainSource, so their
    // level is that source's own.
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
    // This object and the next are switched as a whole by AutoManualController: both go inactive
    // when the layout panel opens and active again when a layout is chosen.
    engine::Ref<engine::GameObject> bikeSounds;
    engine::Ref<engine::GameObject> backGroundSoundObj;
    // Exposes "volume" in decibels: 0 is full, -80 silent.
    engine::Ref<engine::AudioMixer> _CarAudioMixers;

    // Brings the volumes of backgroundSource and mainSource in line with the settings each time
    // the component is enabled.
    void onEnable() override;

    void AlertSoundPlay();
    void OverTakeSoundPlay();
    void ButtonClickPlay();
    void LevelSelButtonPlay();
    void ErrorSoundPlay();
    void CashSoundPlay();
    void NozzleSoundPlay();
    void NeedleSoundPlay();
    void HoldSoundPlay();
    void BuyFuelSoundPlay();
    void TickSoundPlay();
    void BeepSoundPlay();
    void ProductSelectionPlay();
    void DeductRPSoundPlay();
    void LevelUpSoundPlay();
    void PickupSoundPlay();
    void TutorialCompleteSoundPlay();

    // Door cues sound from the door's own source; nothing happens without one.
    void PlayCarDoorOpenSound(engine::Ref<engine::AudioSource> _audio);
    void PlayCarDoorCloseSound(engine::Ref<engine::AudioSource> _audio);
    void PlayDoorOpenSound(engine::Ref<engine::AudioSource> _audio);
    void PlayDoorCloseSound(engine::Ref<engine::AudioSource> _audio);

    // Both music methods use backgroundSource, so starting one kind of music takes the place of
    // the other.
    void GameBackgroundMusicPlay();
    void InSideCarMusicPlay();

    // No timer ends the sounds below: whoever calls Play also decides when to call Stop.
    void FuelFillingPlay();
    void FuelFillingStop();
    void WaterFillingPlay();
    void WaterFillingStop();
    void EngineOilFillingPlay();
    void EngineOilFillingStop();
    void TypingSoundPlay();
    void TypingSoundStop();
    void ConveyorSoundPlay();
    void ConveyorSoundStop();

    // The listener's global volume: 0 silences everything, 1 restores.
    void SoundMute(float _value);

private:
    // The two helpers that use the manager's own sources check the wiring first, so the public
    // methods can call them without a test.
    void playCue(const engine::Ref<engine::AudioClip>& clip);
    void playMusic(const engine::Ref<engine::AudioClip>& clip);
    // Static because it works only on the two references passed in and uses no wired field.
    static void playDoorCue(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip);

public:
    // The lists are public, protected and private members in that order; the last two are empty,
    // so the private helpers cannot be found by name. The operations follow in a list of their own
    // below.
    BOOST_DESCRIBE_CLASS(SoundManager, (Singleton<SoundManager>),
                         (backgroundSource, fuelFillSource, waterFillingSource, engineOilFillingSource, typingSource,
                          mainSource, ConveyorBeltSound, gameBackgroundClip, insideCarClip, buttonClickClip,
                          buttonLevelSelClip, pickupClip, carDoorOpenAudioClip, carDoorCloseAudioClip,
                          doorOpenAudioClip, doorCloseAudioClip, errorClip, CashClip, nozzlePickupClip, buyFuelClip,
                          tapHoldClip, needleClip, levelUpClip, tickClip, productSelectionClip, beepClip, rpDeductClip,
                          tutorialCompleteClip, overTakeSound, alertSound, bikeSounds, backGroundSoundObj,
                          _CarAudioMixers),
                         (), ())
};
// Its operations, past the members one list takes.
KS_DESCRIBE_MORE(SoundManager, 1, AlertSoundPlay, OverTakeSoundPlay, ButtonClickPlay, LevelSelButtonPlay,
                 ErrorSoundPlay, CashSoundPlay, NozzleSoundPlay, NeedleSoundPlay, HoldSoundPlay, BuyFuelSoundPlay,
                 TickSoundPlay, BeepSoundPlay, ProductSelectionPlay, DeductRPSoundPlay, LevelUpSoundPlay,
                 PickupSoundPlay, TutorialCompleteSoundPlay, PlayCarDoorOpenSound, PlayCarDoorCloseSound,
                 PlayDoorOpenSound, PlayDoorCloseSound, GameBackgroundMusicPlay, InSideCarMusicPlay, FuelFillingPlay,
                 FuelFillingStop, WaterFillingPlay, WaterFillingStop, EngineOilFillingPlay, EngineOilFillingStop,
                 TypingSoundPlay, TypingSoundStop, ConveyorSoundPlay, ConveyorSoundStop, SoundMute)

}  // namespace game
