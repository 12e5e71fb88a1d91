/*
 * Drives the main menu by switching whole panels on and off in answer to button clicks. start
 * wires the buttons to the handlers, which play a sound and then swap panels, show a timed message
 * or hand over to another component. Progress comes from the preference store, read afresh on each
 * use, while scene loading goes through LoadGameManager. Sound, ads and reviews are optional:
 * their handlers skip them when no instance exists.
 */
#include "game/frontend/MainMenuScript.h"

#include "game/audio/SoundManager.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/LoadGameManager.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/services/AndroidReviewManager.h"

#include <algorithm>

namespace game {

void MainMenuScript::start() {
    // After a mission the menu opens on the level selection, once.
    if (keys::LevelSel.read() == 1) {
        levelsPanel->setActive(true);
        // Clearing the flag is what makes this happen once; left at 1, each later start of the
        // menu would open the level selection again.
        keys::LevelSel.write(0);
    }
    listen(soloRideBtn, &MainMenuScript::soloRideBtnClicked);
    listen(groupRidebtn, &MainMenuScript::groupRidebtnClicked);
    listen(storeBtn, &MainMenuScript::storebtnClicked);
    listen(settingsBtn, &MainMenuScript::SettingsClicked);
    listen(moreGamesBtn, &MainMenuScript::MoreGames);
    listen(rateUsBtn, &MainMenuScript::RateUs);
    // Wired by hand because loadGame takes an argument and so does not fit the signature listen
    // expects.
    continueBtn->onClick.addListener([self = engine::refOf(this)] {
        if (self) self->loadGame(1);
    });
    // Runs in both cases, so after a mission the level selection and the main panel are active
    // together.
    mainMenuPanel->setActive(true);
}

void MainMenuScript::fixedUpdate() {
    // At -0.9 degrees a step, a full turn takes 400 physics steps. The circle is optional.
    if (circleImageMov) circleImageMov->transform().rotate({0.0f, 0.0f, circleDegreesPerStep});
}

void MainMenuScript::soloRideBtnClicked() {
    playClick();
    mainMenuPanel->setActive(false);
    levelsPanel->setActive(true);
    // The panels are switched first, so the level selection opens whether or not an ad handler
    // exists.
    if (auto ads = AdsRespnseHandle::Instance()) ads->ShowInterstitialAd();
}

void MainMenuScript::groupRidebtnClicked() {
    playAlert();
    showMessage(groupRideMessage);
}

void MainMenuScript::storebtnClicked() {
    playAlert();
    showMessage(storeMessage);
}

void MainMenuScript::SettingsClicked() {
    playClick();
    mainMenuPanel->setActive(false);
    settingsPanel->setActive(true);
}

void MainMenuScript::MoreGames() {
    playClick();
    moreGamesHandler->OpenPanel();
}

void MainMenuScript::RateUs() {
    playClick();
    if (auto review = AndroidReviewManager::Instance()) review->ReviewRequest();
}

// Needs a LoadGameManager instance, unlike the optional sound and ad services.
void MainMenuScript::loadGame(int /*sceneIndex*/) { LoadGameManager::Instance()->loadGame(1); }

void MainMenuScript::CloseSettings() {
    playClick();
    settingsPanel->setActive(false);
    mainMenuPanel->setActive(true);
}

void MainMenuScript::CloseLevelSelectionPanel() {
    const int unlocked = keys::unlockedMax.read();
    playClick();
    levelsPanel->setActive(false);
    popUpLevelContinue->setActive(false);
    levelSelection->checkUnlocked();
    // checkUnlocked has already scrolled to its own clamped entry. This second scroll uses the
    // menu's button list, and is skipped when the stored index lies outside that list or its
    // button is not wired.
    if (unlocked >= 0 && unlocked < static_cast<int>(levelsButtons.size()) && levelsButtons[unlocked])
        levelSelection->SnapTo(engine::refOf(&levelsButtons[unlocked]->transform()));
    mainMenuPanel->setActive(true);
}

void MainMenuScript::fun1() {
    const int unlocked = keys::unlockedMax.read();
    popUpLevelContinue->setActive(false);
    // The cap keeps the loop inside the list when the stored value exceeds it: 25 stored with 20
    // buttons visits 0 to 19. Zero or a negative value visits none.
    const int n = std::min(unlocked, static_cast<int>(levelsButtons.size()));
    for (int e = 0; e < n; ++e) {
        if (levelsButtons[e]) levelsButtons[e]->interactable = true;
    }
}

// Switching the pop-up off and on again restarts its appearance.
void MainMenuScript::popUpMenu(int /*i*/) {
    playClick();
    popUpLevelContinue->setActive(false);
    popUpLevelContinue->setActive(true);
}

// The listener holds a reference to the menu and checks it on each click, so a click arriving
// after the menu is gone does nothing.
void MainMenuScript::listen(const engine::Ref<engine::Button>& button, void (MainMenuScript::*operation)()) {
    button->onClick.addListener([self = engine::refOf(this), operation] {
        if (auto* menu = self.get()) (menu->*operation)();
    });
}

void MainMenuScript::playClick() {
    if (auto sound = SoundManager::Instance()) sound->ButtonClickPlay();
}

void MainMenuScript::playAlert() {
    if (auto sound = SoundManager::Instance()) sound->AlertSoundPlay();
}

// Pressing the two message buttons in turn always shows the latest message for the full time.
void MainMenuScript::showMessage(const std::string& message) {
    // Without the stop, the older routine would blank the newer text: a message shown 1.5 seconds
    // after another would vanish after half a second.
    if (HideTextCorountine) stopRoutine(HideTextCorountine);
    HideTextCorountine = startRoutine(messageLine(message));
}

// The text is taken by value so that the routine's frame owns it; a reference parameter could
// dangle once the caller returns.
engine::Routine MainMenuScript::messageLine(std::string message) {
    groupRideText->text = message;
    co_await engine::WaitForSeconds{messageSeconds};
    groupRideText->text = " ";
}

}  // namespace game
