#pragma once
#include "game/audio/SoundLibrary.h"

#include <boost/describe/class.hpp>

namespace game {

// Every interface and gameplay sound: one-shot cues on a shared source, music on the background
// source, and the filling loops on sources of their own.
class SoundManager : public SoundLibrary {
public:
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

    void GameBackgroundMusicPlay();
    void InSideCarMusicPlay();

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
    void playCue(const engine::Ref<engine::AudioClip>& clip);
    void playMusic(const engine::Ref<engine::AudioClip>& clip);
    static void playDoorCue(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip);

public:
    BOOST_DESCRIBE_CLASS(SoundManager, (SoundLibrary),
                         (AlertSoundPlay, OverTakeSoundPlay, ButtonClickPlay, LevelSelButtonPlay,
                          ErrorSoundPlay, CashSoundPlay, NozzleSoundPlay, NeedleSoundPlay, HoldSoundPlay,
                          BuyFuelSoundPlay, TickSoundPlay, BeepSoundPlay, ProductSelectionPlay, DeductRPSoundPlay,
                          LevelUpSoundPlay, PickupSoundPlay, TutorialCompleteSoundPlay, PlayCarDoorOpenSound,
                          PlayCarDoorCloseSound, PlayDoorOpenSound, PlayDoorCloseSound, GameBackgroundMusicPlay,
                          InSideCarMusicPlay, FuelFillingPlay, FuelFillingStop, WaterFillingPlay, WaterFillingStop,
                          EngineOilFillingPlay, EngineOilFillingStop, TypingSoundPlay, TypingSoundStop,
                          ConveyorSoundPlay, ConveyorSoundStop, SoundMute),
                         (), ())
};

}  // namespace game
