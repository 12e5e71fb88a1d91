#include "game/frontend/LevelSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdsRespnseHandle.h"

#include <algorithm>

namespace game {

namespace {

// The element at `index`, or null when the list is shorter or the entry is not wired.
template <class T>
T* at(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void setActiveAt(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool active) {
    if (auto* go = at(list, index)) go->setActive(active);
}

}  // namespace

void LevelSelection::start() { checkUnlocked(); }

void LevelSelection::checkUnlocked() {
    const int n = entryCount();
    if (n == 0) return;
    // An "unlockedMax" beyond the list shows the last entry unlocked.
    j = std::clamp(keys::unlockedMax.read(), 0, n - 1);
    for (int e = 0; e <= j; ++e) {
        setActiveAt(_levelLocks, e, false);
        setActiveAt(levelNoText, e, true);
    }
    for (int e = 0; e < j; ++e) setBackground(e, activeSprite);
    moveHighlightTo(j);
    setBackground(j, currentSprite);
    snapToEntry(j);
}

void LevelSelection::startLevel(int entry) {
    if (entry < 0 || entry >= entryCount()) {
        engine::logError("LevelSelection: there is no entry {} in the list of {}", entry, entryCount());
        return;
    }
    if (auto sound = SoundManager::Instance()) sound->LevelSelButtonPlay();
    moveHighlightTo(entry);
    for (int e = entry + 1; e <= j; ++e) setBackground(e, activeSprite);
    for (int e = 0; e < j; ++e) setBackground(e, activeSprite);
    if (entry <= j) {
        setBackground(entry, currentSprite);
        showGoButton(true);
    } else if (entry == j + 1) {
        GoButton->setActive(false);
        UnlockButton->setActive(true);
        if (auto ads = AdsRespnseHandle::Instance()) levelUnlockBtn->interactable = ads->isRewardedAdLoaded;
    } else {
        showGoButton(false);
    }
    // Locked entries are stored too: the unlock button unlocks exactly the stored one.
    keys::currentLevel.write(entry);
    snapToEntry(entry);
    if (entry >= static_cast<int>(levelsInformation.size())) return;
    const LevelsInformation& info = levelsInformation[static_cast<std::size_t>(entry)];
    levelsInfoText->text = info.levelsInfoText;
    bioMeText->text = info.bioMeText;
    milesText->text = info.milesText;
}

void LevelSelection::SnapTo(const engine::Ref<engine::Transform>& target) {
    engine::UiSystem::forceUpdateCanvases();
    contentPanel->anchoredPosition = scrollRect->anchoredPositionShowing(*target);
}

// Without an ad handler the unlock button does nothing.
void LevelSelection::UnclockNextLevel() {
    auto ads = AdsRespnseHandle::Instance();
    if (!ads) return;
    ads->ShowRewardedAd();
    startRoutine(WaitForCompleteAd());
}

// No time-out: a rewarded ad that never pays out keeps this waiting until the scene is left.
engine::Routine LevelSelection::WaitForCompleteAd() {
    const int unlocked = keys::unlockedMax.read();
    while (!rewardDue()) co_await engine::WaitForSeconds{rewardPollSeconds};
    // "currentLevel" already holds the unlocked entry: the button is offered for it alone.
    keys::unlockedMax.write(unlocked + 1);
    showGoButton(true);
    checkUnlocked();
    AdsRespnseHandle::Instance()->canGiveReward = false;
}

void LevelSelection::loadScene(int scene) {
    if (auto sound = SoundManager::Instance()) sound->ButtonClickPlay();
    engine::Engine::current().loadScene(scene);
    loadingPanel->setActive(true);
}

bool LevelSelection::rewardDue() {
    auto ads = AdsRespnseHandle::Instance();
    return ads && ads->canGiveReward;
}

void LevelSelection::setBackground(int entry, const std::string& sprite) {
    auto* holder = at(levelsImagesChange, entry);
    if (!holder) return;
    holder->getComponent<engine::Image>()->loadSprite(sprite);
}

void LevelSelection::moveHighlightTo(int entry) {
    auto* lock = at(_levelLocks, entry);
    if (!lock) return;
    // The entries may not have been laid out yet when the panel first starts.
    engine::UiSystem::forceUpdateCanvases();
    activeLevelAnim->transform().setPosition(lock->transform().position());
}

void LevelSelection::snapToEntry(int entry) {
    if (auto* button = at(levelsButtons, entry)) SnapTo(engine::refOf(&button->transform()));
}

void LevelSelection::showGoButton(bool interactable) {
    GoButton->setActive(true);
    UnlockButton->setActive(false);
    levelGoBtn->interactable = interactable;
}

}  // namespace game
