/*
 * Turns the settings switches into values on two shared managers and keeps each pair of buttons in
 * step. Music and sound store both a volume and a mute flag in GameManager, and onEnable rebuilds
 * their buttons from the flags alone. The tilt choice goes to MainManager.
 */
#include "game/frontend/VolumeMenuScript.h"

#include "game/core/GameManager.h"
#include "game/core/MainManager.h"

namespace game {

namespace {

// Shows `on` while the setting is off and `off` while it is on.
void showSwitch(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool settingOn) {
    // Exactly one of the pair is active: with isSoundMute false the setting is on, so the "off"
    // button shows.
    on->setActive(!settingOn);
    off->setActive(settingOn);
}

}  // namespace

void VolumeMenuScript::onEnable() {
    const GameManager& settings = GameManager::Instance();
    showSwitch(soundOnButton, soundOffButton, !settings.isSoundMute);
    showSwitch(musicOnButton, musicOffButton, !settings.isMusicMute);
}

void VolumeMenuScript::MusicVolumeSet(bool _flag) {
    GameManager& settings = GameManager::Instance();
    // The right-hand musicvalue is this panel's own field, so switching on restores the panel's
    // volume, not the one in use before muting.
    settings.musicvalue = _flag ? musicvalue : 0.0f;
    settings.isMusicMute = !_flag;
    showSwitch(musicOnButton, musicOffButton, _flag);
}

void VolumeMenuScript::SoundVolumeSet(bool _flag) {
    GameManager& settings = GameManager::Instance();
    settings.soundvalue = _flag ? soundvalue : 0.0f;
    settings.isSoundMute = !_flag;
    showSwitch(soundOnButton, soundOffButton, _flag);
}

void VolumeMenuScript::TiltControllerSet(bool _flag) {
    MainManager::Instance->isTiltContollerSelectOrNot = _flag;
    showSwitch(tiltOnButton, tiltOffButton, _flag);
}

}  // namespace game
