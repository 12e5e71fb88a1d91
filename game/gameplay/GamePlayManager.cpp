/*
 * Ends a mission as won or lost, updates the stored mission indices and moves the player on to
 * another scene. success has to run before nextLevel, because it takes the copies of the played
 * and highest unlocked mission that decide whether cash is paid. The member f is a working copy of
 * the stored mission index, refreshed before each advance and reported plus one in mission events.
 * Scenes are loaded directly, through a delayed routine, or asynchronously with a progress bar.
 */
#include "game/gameplay/GamePlayManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/NumberFormat.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/frontend/loadLevels.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/FireBaseEventManager.h"

#include <algorithm>

namespace game {
namespace {

constexpr int kMenuScene = 0;
constexpr int kGameplayScene = 1;
constexpr int kCompletedEvent = 2;
constexpr int kFailedEvent = 3;
constexpr int kFirstCompletionCash = 50;
constexpr float kCashCountSeconds = 3.5f;
constexpr float kRewardPollSeconds = 0.5f;
// A scene's file is read by the time its load reports this progress.
constexpr float kLoadReadProgress = 0.9f;

// Needs a live loadLevels instance whenever success, rePlayLevel or nextLevel runs; unlike the ad
// service, the loader is not optional here.
int missionCountOfLoader() { return loadLevels::Instance()->totalLevels; }

void showInterstitialIfAds() {
    if (auto ads = AdsRespnseHandle::Instance()) ads->ShowInterstitialAd();
}

}  // namespace

// The index read into f here is the one success and failed report, so it must be loaded before a
// mission can end.
void GamePlayManager::start() {
    successCalled = true;
    loadCalled = true;
    f = keys::currentLevel.read();
    engine::Time::setTimeScale(1.0f);
    showInterstitialIfAds();
}

// Pausing stops only the clock, while leaving the pause also unpauses the audio listener.
// PauseGame and ResumeGame leave _gameIsPaused alone, so readers of that flag depend on this
// setter.
void GamePlayManager::SetGameIsPased(bool paused) {
    _gameIsPaused = paused;
    if (paused) {
        engine::Time::setTimeScale(0.0f);
        return;
    }
    ResumeGame();
}

void GamePlayManager::PauseGame() { engine::Time::setTimeScale(0.0f); }

void GamePlayManager::ResumeGame() {
    engine::AudioListener::setPause(false);
    engine::Time::setTimeScale(1.0f);
}

void GamePlayManager::success() {
    levelNo = keys::currentLevel.read();
    j = keys::unlockedMax.read();
    // These copies are taken before the unlock below. With mission 4 played and 4 the highest
    // unlocked, 5 gets stored but both copies stay 4, so nextLevel still sees a first completion.
    curLevel = levelNo;
    maxLevel = j;
    sendMissionEvent(kCompletedEvent);
    // Only winning the highest unlocked mission unlocks the next one.
    if (j < missionCountOfLoader() && levelNo == j) keys::unlockedMax.write(levelNo + 1);
    GamePlayUICanvas->setActive(false);
    _SuccessDialouge->setActive(true);
}

void GamePlayManager::failed() {
    // The skip is paid for with a rewarded ad, so the button follows whether one is loaded.
    // Without an ad service it keeps its current state.
    if (auto ads = AdsRespnseHandle::Instance()) levelSkipBtn->interactable = ads->isRewardedAdLoaded;
    sendMissionEvent(kFailedEvent);
    levelFailed->setActive(true);
}

void GamePlayManager::rePlayLevel() {
    showInterstitialIfAds();
    f = keys::currentLevel.read();
    if (f >= 0 && f < missionCountOfLoader() - 1) keys::currentLevel.write(f);
    startRoutine(loadAfterTime(0.0f, kGameplayScene));
}

void GamePlayManager::nextLevel() {
    // Disabled first, so that a second press during the cash wait cannot advance the stored
    // mission twice.
    continueBtn->interactable = false;
    // The cash wait in economyEarned runs in game time and would not end at time scale 0.
    engine::Time::setTimeScale(1.0f);
    f = keys::currentLevel.read();
    showInterstitialIfAds();
    advanceCurrentLevel(missionCountOfLoader());
    // A replay of an older mission pays nothing and leaves at once.
    if (curLevel != maxLevel) {
        startRoutine(loadAfterTime(0.0f, kMenuScene));
        return;
    }
    EconomyManager::Instance()->AddCashOnLevelComplete(kFirstCompletionCash);
    auto ui = UIManager::Instance();
    ui->cashEarnedText->setActive(false);
    ui->cashImage->setActive(false);
    startRoutine(economyEarned());
}

void GamePlayManager::loadGame(int sceneIndex) {
    UIManager::Instance()->instructionPanel->setActive(false);
    keys::LevelSel.write(0);
    startRoutine(LoadAsynchronously(sceneIndex));
}

void GamePlayManager::loadScene(int scene) { engine::Engine::current().loadScene(scene); }

void GamePlayManager::loadSceneTemp(int scene) { loadScene(scene); }

// Despite its name this uses the plain scene load, issued from a zero-delay routine;
// LoadAsynchronously is the one that reports progress.
void GamePlayManager::loadByAsync(int sceneNo) { startRoutine(loadAfterTime(0.0f, sceneNo)); }

void GamePlayManager::UnclockNextLevel() {
    auto ads = AdsRespnseHandle::Instance();
    if (!ads) return;
    ads->ShowRewardedAd();
    startRoutine(WaitForCompleteAd());
}

engine::Routine GamePlayManager::loadAfterTime(float time, int scene) {
    co_await engine::WaitForSeconds(time);
    engine::Engine::current().loadScene(scene);
}

engine::Routine GamePlayManager::LoadAsynchronously(int sceneIndex) {
    auto operation = engine::Engine::current().loadSceneAsync(sceneIndex);
    loadingPanel->setActive(true);
    while (!operation->isDone()) {
        showLoadProgress(operation->progress());
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine GamePlayManager::economyEarned() {
    co_await engine::WaitForSeconds(kCashCountSeconds);
    loadByAsync(kMenuScene);
}

engine::Routine GamePlayManager::WaitForCompleteAd() {
    // No time-out: an ad that never pays out leaves the player on the failure panel.
    while (!AdsRespnseHandle::Instance()->canGiveReward) co_await engine::WaitForSeconds(kRewardPollSeconds);
    success();
    engine::Time::setTimeScale(1.0f);
    // f is read afresh because advanceCurrentLevel works on the member, not on the stored index.
    f = keys::currentLevel.read();
    advanceCurrentLevel(LevelManager::Instance()->totalLevels);
    levelFailed->setActive(false);
    loadByAsync(kMenuScene);
    // Uses up the reward: if the flag stayed set, the next skip would pass the wait above without
    // its ad being watched.
    AdsRespnseHandle::Instance()->canGiveReward = false;
    co_await engine::WaitForNextFrame{};
}

engine::Routine GamePlayManager::waitScreenClose() {
    co_await engine::WaitForSeconds(2.0f);
    mainCanvas->setActive(true);
    success();
}

engine::Routine GamePlayManager::scalingZero() {
    co_await engine::WaitForSeconds(1.0f);
    engine::Time::setTimeScale(0.0f);
}

// A progress of 0.45 gives 0.45 / 0.9 = 0.5, a half-filled bar and "50%"; anything from 0.9 up is
// clamped to a full bar.
void GamePlayManager::showLoadProgress(float operationProgress) {
    const float progress = std::clamp(operationProgress / kLoadReadProgress, 0.0f, 1.0f);
    loadingBar->setFillAmount(progress);
    progressText->text = engine::NumberFormat::formatGeneral(progress * 100.0f) + "%";
}

// Callers must load f from the stored index first. With 10 missions, 8 becomes 9, while 9 or a
// negative index becomes 1. Only the ordinary step sets LevelSel; the wrap leaves it as it was.
void GamePlayManager::advanceCurrentLevel(int missionCount) {
    if (f < 0 || f >= missionCount - 1) {
        keys::currentLevel.write(1);
        return;
    }
    ++f;
    keys::currentLevel.write(f);
    keys::LevelSel.write(1);
}

void GamePlayManager::sendMissionEvent(int eventIndex) {
    // Without an event manager the mission flow goes on and the event is dropped.
    auto events = FireBaseEventManager::Required(*this, "mission events are not sent");
    if (!events) return;
    events->SendEvent(eventIndex, f + 1);
}

}  // namespace game
