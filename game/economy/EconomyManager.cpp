/*
 * Presents XP and cash gains in the gameplay scene. Each reward sets its popup text, plays a
 * sound, starts a counter and then activates the popup, so the popup appears with the new amount.
 */
#include "game/economy/EconomyManager.h"

#include "game/audio/SoundManager.h"
#include "game/economy/LedgerDisplay.h"

namespace game {

void EconomyManager::start() {
    LedgerManager::start();
    RefreshGamePlayEconomy();
}

void EconomyManager::AddXpOnOverTake(int xpAmount) { addTrafficXP(animXPOverTookText, xpOverTookObj, xpAmount); }

void EconomyManager::AddXpOnSurvived(int xpAmount) { addTrafficXP(animXPSurvivedText, xpSurvivedObj, xpAmount); }

// Rapid traffic rewards keep a single counter, which starts counting after the last of them.
void EconomyManager::addTrafficXP(const engine::Ref<engine::Text>& popupText,
                                  const engine::Ref<engine::GameObject>& popup, int xpAmount) {
    // False marks a gain: 25 reads "+25" in white.
    LedgerDisplay::showChange(*popupText, false, xpAmount);
    // Sound is optional; without a SoundManager the reward still counts.
    if (auto sound = SoundManager::Instance()) sound->OverTakeSoundPlay();
    // Must come before the handle is overwritten, or the old counter could no longer be stopped.
    if (plusXPCoTraffic) stopRoutine(plusXPCoTraffic);
    plusXPCoTraffic = moveXP(false, xpAmount);
    popup->setActive(true);
}

void EconomyManager::AddCashOnLevelComplete(int cashAmount) {
    LedgerDisplay::showChange(*animCashText, false, cashAmount);
    playCashSound();
    moveCash(false, cashAmount);
    cashAnimObj->setActive(true);
}

}  // namespace game
