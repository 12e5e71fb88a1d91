/*
 * Handles the buttons that choose a touch layout and start or stop the engine. Choices are written
 * as flags to GamePlayManager, while this class shows and hides the canvases, buttons and sound
 * objects that go with them. Opening the selection panel sets the time scale to 0; choosing a
 * layout or closing the panel sets it to 1. Missing managers and unwired objects are skipped, and
 * the remaining steps still run.
 */
#include "game/bike/AutoManualController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"

namespace game {

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

void soundObjects(bool bike, bool background) {
    auto sounds = SoundManager::Instance();
    if (!sounds) return;
    show(sounds->bikeSounds, bike);
    show(sounds->backGroundSoundObj, background);
}

bool engineStarted() {
    auto gameplay = GamePlayManager::Instance();
    // Without a gameplay manager the engine counts as off.
    return gameplay && gameplay->isBikeEngineStart;
}

}  // namespace

void AutoManualController::start() {
    // Only switches touches off; if the engine is already running, the image keeps the setting it
    // has.
    if (!engineStarted()) setBrakeTouches(false);
}

void AutoManualController::setBrakeTouches(bool on) {
    if (!brakeEventTrigger) return;
    // The Image must sit on the same object as the trigger; without one nothing changes.
    if (auto image = brakeEventTrigger->getComponent<engine::Image>()) image->raycastTarget = on;
}

void AutoManualController::chooseLayout(bool automatic) {
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isAutoBikeControlActive = automatic;
    // The other canvas is hidden before the chosen one is shown, so the two layouts are not active
    // together.
    show(automatic ? touchManualCanvas : touchAutoCanvas, false);
    show(automatic ? touchAutoCanvas : touchManualCanvas, true);
    show(controlSelectionPanel, false);
    if (auto sounds = SoundManager::Instance()) sounds->ButtonClickPlay();
    soundObjects(true, true);
    engine::Time::setTimeScale(1.0f);
}

void AutoManualController::BikeAutoConrol() { chooseLayout(true); }

void AutoManualController::BikeManualControl() { chooseLayout(false); }

void AutoManualController::BikeControlSelectionPanel() {
    show(controlSelectionPanel, true);
    if (auto hud = UIManager::Instance()) show(hud->WrongDirectionPanel, false);
    soundObjects(false, false);
    // Waits in real time, such as the one in AudioPause, keep running at scale 0.
    engine::Time::setTimeScale(0.0f);
}

// Closing leaves the layout flag and both canvases as they were.
void AutoManualController::CloseControlSelPanel() {
    show(controlSelectionPanel, false);
    if (auto sounds = SoundManager::Instance()) show(sounds->bikeSounds, true);
    engine::Time::setTimeScale(1.0f);
}

void AutoManualController::BikeEngineStart() {
    // AutoCruise reads this flag together with isAutoBikeControlActive and rides only when both
    // are set.
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isBikeEngineStart = true;
    show(startEngineBtn, false);
    show(offEngineBtn, true);
}

void AutoManualController::BikeEngineOff() {
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isBikeEngineStart = false;
    show(startEngineBtn, true);
    show(offEngineBtn, false);
}

// Uses the engine's state at the moment of the call. Starting or stopping the engine does not
// touch the brake image, so this has to run afterwards for the image to follow.
void AutoManualController::BikeBrakeInAutoMode() { setBrakeTouches(engineStarted()); }

void AutoManualController::PauseGame() { engine::Time::setTimeScale(0.0f); }

void AutoManualController::ResumeGame() { engine::Time::setTimeScale(1.0f); }

}  // namespace game
