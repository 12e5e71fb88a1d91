/*
 * Copies the settings held by GameManager to an audio source and to the vehicle mixer by polling.
 * Enabling looks up the source and starts a coroutine that waits, applies the settings and repeats
 * until disabling stops it.
 */
#include "game/audio/AudioPause.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"

namespace game {
namespace {

constexpr float kCheckSeconds = 0.1f;
constexpr float kMixerFull = 0.0f;
constexpr float kMixerSilent = -80.0f;

}  // namespace

void AudioPause::onEnable() {
    source_ = getComponent<engine::AudioSource>();
    // The loop waits before it applies, so the first update comes about 0.1 s after enabling.
    check_ = startRoutine(settingsCheck());
}

void AudioPause::onDisable() { stopRoutine(check_); }

engine::Routine AudioPause::settingsCheck() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(kCheckSeconds);
        applySettings();
    }
}

void AudioPause::applySettings() {
    const GameManager& settings = GameManager::Instance();
    if (source_) {
        if (isSound) {
            source_->mute = settings.isSoundMute;
            source_->volume = settings.soundvalue;
        }
        // A source that plays both follows the music settings.
        if (isMusic) {
            source_->mute = settings.isMusicMute;
            source_->volume = settings.musicvalue;
        }
    }
    auto sounds = SoundManager::Instance();
    // The mixer is only switched between -80 and 0; soundvalue does not scale it.
    if (isAudioMixer && sounds && sounds->_CarAudioMixers)
        sounds->_CarAudioMixers->setFloat("volume", settings.isSoundMute ? kMixerSilent : kMixerFull);
}

}  // namespace game
