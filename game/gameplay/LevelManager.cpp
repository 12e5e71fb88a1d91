/*
 * Handles the HUD buttons, the carried-object models and the instruction reminders of a mission.
 * Pause, resume and game over all go through TogglePlayerControlUI, which switches controls,
 * physics body, camera animation and time scale together. Home and restart go through leaveTo,
 * which undoes the freeze before loading. The isPlayerInCar flag steers the music, the on-foot
 * canvas and whether a carried model is shown.
 */
#include "game/gameplay/LevelManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/core/PickableItem.h"
#include "game/gameplay/InstructionManager.h"

#include <algorithm>

namespace game {
namespace {

constexpr int kMenuScene = 0;
constexpr int kGameplayScene = 1;
constexpr float kReminderSeconds = 5.0f;
constexpr int kStartInstruction = 0;
constexpr int kReminderInstruction = 1;

// Sounds are a courtesy: a scene without a sound manager still pauses and resumes.
void playClick() {
    if (auto sounds = SoundManager::Instance()) sounds->ButtonClickPlay();
}

void playBackgroundMusic() {
    if (auto sounds = SoundManager::Instance()) sounds->GameBackgroundMusicPlay();
}

void playRidingMusic() {
    if (auto sounds = SoundManager::Instance()) sounds->InSideCarMusicPlay();
}

}  // namespace

// The reminders run as an endless routine beside the button handlers, started once here.
void LevelManager::start() { startRoutine(instructionReminders()); }

void LevelManager::OnPauseBtnClick() {
    playBackgroundMusic();
    playClick();
    TogglePlayerControlUI(false, false, true);
}

// Pausing switched to the background music, so resuming has to pick the track again from where the
// player is.
void LevelManager::OnResumeBtnClick() {
    if (isPlayerInCar) playRidingMusic();
    else playBackgroundMusic();
    playClick();
    TogglePlayerControlUI(true, true, false);
}

void LevelManager::OnHomeBtnClick() { leaveTo(kMenuScene); }

void LevelManager::OnRestartBtnClick() { leaveTo(kGameplayScene); }

// The settings panel itself is shown and hidden by the buttons' scene bindings.
void LevelManager::OnSettingsBtnClick() { playClick(); }

void LevelManager::OnSettingsBackBtnClick() { playClick(); }

// The flag stays set until leaveTo clears it, when the player goes home or restarts.
void LevelManager::GameOver() {
    isGameOver = true;
    TogglePlayerControlUI(false, false, true);
}

void LevelManager::TogglePlayerControlUI(bool _PlayerControlVisible, bool _isCrossHairVisible,
                                         bool _canStopAllPlayerContolres) {
    const auto& refs = _referenceManager;
    // In a car the on-foot canvas is left as it is, so resuming there does not bring up the
    // walking controls.
    if (!isPlayerInCar) refs->FpsCanvas->setActive(_PlayerControlVisible);
    if (refs->crossHair) {
        // Only the image is switched, not its object, so the cross-hair object stays active.
        if (auto image = refs->crossHair->getComponent<engine::Image>()) image->setEnabled(_isCrossHairVisible);
    }
    if (refs->FpsPlayer) {
        if (auto body = refs->FpsPlayer->getComponent<engine::Rigidbody>()) {
            body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
            // A kinematic body is not moved by forces or gravity, which holds the player in place
            // during the freeze.
            body->isKinematic = _canStopAllPlayerContolres;
        }
    }
    if (refs->FpsCamera) {
        if (auto animator = refs->FpsCamera->getComponent<engine::Animator>())
            animator->setEnabled(!_canStopAllPlayerContolres);
    }
    // Zero also halts routines that wait in game time, the reminder loop among them, until a
    // resume or leaveTo sets 1 again.
    engine::Time::setTimeScale(_canStopAllPlayerContolres ? 0.0f : 1.0f);
}

// Hides every carried model before showing one, so at most one is visible. In a car the method
// stops after the clean-up, with no model shown.
void LevelManager::EnablePickableObject(int _index) {
    engine::Transform& carried = _referenceManager->PickUpObjects->transform();
    for (engine::Transform* model : carried.children()) model->gameObject().setActive(false);
    removeDroppedOfKind(_index);
    if (isPlayerInCar) return;
    engine::Transform* model = carried.child(_index);
    if (!model) {
        engine::logError("LevelManager at {}: PickUpObjects has no carried model {}", gameObject().path(), _index);
        return;
    }
    model->gameObject().setActive(true);
    const auto& dropped = _referenceManager->dropObjects;
    // The list can be shorter than the set of models or hold empty entries; the model then appears
    // without an instruction.
    if (_index >= static_cast<int>(dropped.size()) || !dropped[_index]) return;
    if (auto item = dropped[_index]->getComponent<PickableItem>())
        InstructionManager::Instance()->ShowSimpleInstrucion(item->instructionIndex);
}

// A new item of a kind in the hand replaces the one of that kind left lying about.
void LevelManager::removeDroppedOfKind(int kind) {
    auto& dropped = _referenceManager->dropObjects;
    // Matches by the item's pickableIndex, not by its place in the list, and passes over empty
    // entries and objects without a PickableItem. Only the first match is removed.
    const auto sameKind = std::find_if(dropped.begin(), dropped.end(), [kind](const engine::Ref<engine::GameObject>& go) {
        auto item = go ? go->getComponent<PickableItem>() : engine::Ref<PickableItem>{};
        return item && item->pickableIndex == kind;
    });
    if (sameKind == dropped.end()) return;
    // Destroyed before the erase, which invalidates the iterator that leads to the object.
    engine::Object::destroy(*sameKind);
    dropped.erase(sameKind);
}

engine::Routine LevelManager::instructionReminders() {
    // The mission content starts before the HUD (it is made while the scene wakes), and its script
    // has put up the mission's first instruction by now: the greeting must not cover it.
    auto instructions = InstructionManager::Instance();
    if (!instructions->isInstctionisShowing) instructions->ShowSimpleInstrucion(kStartInstruction);
    for (;;) {
        co_await engine::WaitForSeconds(kReminderSeconds);
        // Fetched again after each wait, so no reference from before the wait is relied on. A
        // reminder counts as showing, so it is not repeated until something hides it.
        instructions = InstructionManager::Instance();
        if (!instructions->isInstctionisShowing) instructions->ShowSimpleInstrucion(kReminderInstruction);
    }
}

void LevelManager::leaveTo(int scene) {
    isGameOver = false;
    playClick();
    // Pause and game over leave the time scale at 0, and it belongs to the engine rather than to
    // this component, so it is restored before the load.
    engine::Time::setTimeScale(1.0f);
    engine::Engine::current().loadScene(scene);
}

}  // namespace game
