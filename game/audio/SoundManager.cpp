/*
 * Plays the game's sounds by routing the public methods to a few helpers. Cues go through playCue
 * on mainSource, music through playMusic on backgroundSource, filling, typing and conveyor sounds
 * through playLoop and stopLoop, and door sounds through playDoorCue on the caller's source. The
 * manager's own sources are checked by wired before use, so a missing one costs an error in the
 * log and a silent call.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/GameManager.h"

namespace game {
namespace {

// Door cues are heard near the door only.
constexpr float kDoorHearingDistance = 5.0f;

// A sound is never worth stopping the game for: an unwired source is logged and skipped.
bool wired(const SoundManager& manager, const engine::Ref<engine::AudioSource>& source, const char* field) {
    // The field argument serves only the message, so it has to match the member passed as source;
    // the path tells which object in the scene needs the wiring.
    if (source) return true;
    engine::logError("SoundManager at {}: {} is not wired, the sound is skipped", manager.gameObject().path(), field);
    return false;
}

void playLoop(const SoundManager& manager, const engine::Ref<engine::AudioSource>& source, const char* field) {
    // This only starts the source; whether the sound repeats depends on the source's own settings.
    if (wired(manager, source, field)) source->play();
}

void stopLoop(const SoundManager& manager, const engine::Ref<engine::AudioSource>& source, const char* field) {
    if (wired(manager, source, field)) source->stop();
}

}  // namespace

void SoundManager::onEnable() {
    const GameManager& settings = GameManager::Instance();
    // Volumes are read once per enable. A later change of musicvalue or soundvalue is not picked
    // up here, and the mute flags are not read by this class.
    if (wired(*this, backgroundSource, "backgroundSource")) backgroundSource->volume = settings.musicvalue;
    if (wired(*this, mainSource, "mainSource")) mainSource->volume = settings.soundvalue;
}

void SoundManager::AlertSoundPlay() { playCue(alertSound); }
void SoundManager::OverTakeSoundPlay() { playCue(overTakeSound); }
void SoundManager::ButtonClickPlay() { playCue(buttonClickClip); }
void SoundManager::LevelSelButtonPlay() { playCue(buttonLevelSelClip); }
void SoundManager::ErrorSoundPlay() { playCue(errorClip); }
void SoundManager::CashSoundPlay() { playCue(CashClip); }
void SoundManager::NozzleSoundPlay() { playCue(nozzlePickupClip); }
void SoundManager::NeedleSoundPlay() { playCue(needleClip); }
void SoundManager::HoldSoundPlay() { playCue(tapHoldClip); }
void SoundManager::BuyFuelSoundPlay() { playCue(buyFuelClip); }
void SoundManager::TickSoundPlay() { playCue(tickClip); }
void SoundManager::BeepSoundPlay() { playCue(beepClip); }
void SoundManager::ProductSelectionPlay() { playCue(productSelectionClip); }
void SoundManager::DeductRPSoundPlay() { playCue(rpDeductClip); }
void SoundManager::LevelUpSoundPlay() { playCue(levelUpClip); }
void SoundManager::PickupSoundPlay() { playCue(pickupClip); }
void SoundManager::TutorialCompleteSoundPlay() { playCue(tutorialCompleteClip); }

void SoundManager::PlayCarDoorOpenSound(engine::Ref<engine::AudioSource> _audio) {
    playDoorCue(_audio, carDoorOpenAudioClip);
}
void SoundManager::PlayCarDoorCloseSound(engine::Ref<engine::AudioSource> _audio) {
    playDoorCue(_audio, carDoorCloseAudioClip);
}
void SoundManager::PlayDoorOpenSound(engine::Ref<engine::AudioSource> _audio) {
    playDoorCue(_audio, doorOpenAudioClip);
}
void SoundManager::PlayDoorCloseSound(engine::Ref<engine::AudioSource> _audio) {
    playDoorCue(_audio, doorCloseAudioClip);
}

void SoundManager::GameBackgroundMusicPlay() { playMusic(gameBackgroundClip); }

void SoundManager::InSideCarMusicPlay() {
    // An empty list has to return before the pick, as no index would be valid.
    if (insideCarClip.empty()) {
        engine::logError("SoundManager at {}: insideCarClip has no riding music", gameObject().path());
        return;
    }
    // The index must stay below size(): with three clips, 0, 1 and 2 are valid. The last pick is
    // not remembered, so the same clip can come up twice running.
    const int pick = engine::Random::range(0, static_cast<int>(insideCarClip.size()));
    playMusic(insideCarClip[static_cast<std::size_t>(pick)]);
}

// The Play and Stop methods from here on come in pairs, one source to a pair, so stopping one
// sound leaves the others alone as long as the scene wires them to different sources.
void SoundManager::FuelFillingPlay() { playLoop(*this, fuelFillSource, "fuelFillSource"); }
void SoundManager::FuelFillingStop() { stopLoop(*this, fuelFillSource, "fuelFillSource"); }
void SoundManager::WaterFillingPlay() { playLoop(*this, waterFillingSource, "waterFillingSource"); }
void SoundManager::WaterFillingStop() { stopLoop(*this, waterFillingSource, "waterFillingSource"); }
void SoundManager::EngineOilFillingPlay() { playLoop(*this, engineOilFillingSource, "engineOilFillingSource"); }
void SoundManager::EngineOilFillingStop() { stopLoop(*this, engineOilFillingSource, "engineOilFillingSource"); }
void SoundManager::TypingSoundPlay() { playLoop(*this, typingSource, "typingSource"); }
void SoundManager::TypingSoundStop() { stopLoop(*this, typingSource, "typingSource"); }
void SoundManager::ConveyorSoundPlay() { playLoop(*this, ConveyorBeltSound, "ConveyorBeltSound"); }
void SoundManager::ConveyorSoundStop() { stopLoop(*this, ConveyorBeltSound, "ConveyorBeltSound"); }

// Acts on the listener, not on a source, so music, cues and loops are affected alike.
void SoundManager::SoundMute(float _value) { engine::AudioListener::setVolume(_value); }

void SoundManager::playCue(const engine::Ref<engine::AudioClip>& clip) {
    // The clip is handed to the call and not stored in mainSource, whose clip field stays
    // untouched. The scale is 1.0 for every cue, so none is made louder or softer here.
    if (wired(*this, mainSource, "mainSource")) mainSource->playOneShot(clip, 1.0f);
}

void SoundManager::playMusic(const engine::Ref<engine::AudioClip>& clip) {
    if (!wired(*this, backgroundSource, "backgroundSource")) return;
    // The clip is set before play so that the source starts with the new one. Both kinds of music
    // use this source, so each replaces the other.
    backgroundSource->clip = clip;
    backgroundSource->play();
}

void SoundManager::playDoorCue(const engine::Ref<engine::AudioSource>& source,
                               const engine::Ref<engine::AudioClip>& clip) {
    // Returns without the error that wired would log, since a door may have no source.
    if (!source) return;
    source->clip = clip;
    // Written with every cue, so it replaces the distance the scene gave the door's source.
    source->maxDistance = kDoorHearingDistance;
    source->play();
}

}  // namespace game
