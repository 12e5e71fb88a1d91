#include "game/economy/EconomyManager.h"

#include "engine/core/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/ConstantsManager.h"
#include "game/economy/LedgerDisplay.h"

#include <string>

namespace game {

namespace {

const std::string& cashKey() { return ConstantsManager::Instance()->totalCash; }
const std::string& xpKey() { return ConstantsManager::Instance()->currentXPs; }

}  // namespace

void EconomyManager::start() {
    _uiManager = UIManager::Instance();
    RefreshGamePlayEconomy();
}

void EconomyManager::RefreshGamePlayEconomy() {
    const int xp = engine::Prefs::getInt(xpKey());
    showCash(engine::Prefs::getInt(cashKey()));
    showXP(xp);
    showXPBar(xp);
    const int mission = engine::Prefs::getInt(ConstantsManager::Instance()->currentLevel) + 1;
    _uiManager->currentLevelText->text = std::to_string(mission);
}

void EconomyManager::AddAmount(int cashAmount, int xpAmount, bool cashMinus, bool xpMinus) {
    if (auto sound = SoundManager::Instance()) sound->CashSoundPlay();
    const int cash = engine::Prefs::getInt(cashKey());
    LedgerDisplay::showChange(*animCashText, cashMinus, cashAmount);
    startRoutine(cashMinus ? minusCashCo() : plusCashCo());
    currentGain = cash;
    total = cashMinus ? cash - cashAmount : cash + cashAmount;

    const int xp = engine::Prefs::getInt(xpKey());
    LedgerDisplay::showChange(*animXPText, xpMinus, xpAmount);
    startRoutine(xpMinus ? minusXPCo() : plusXPCo());
    currentXP = xp;
    totalXP = xpMinus ? xp - xpAmount : xp + xpAmount;

    engine::Prefs::setInt(cashKey(), total);
    engine::Prefs::setInt(xpKey(), totalXP);
    cashAnimObj->setActive(true);
    xpAnimObj->setActive(true);
}

void EconomyManager::AddXpOnOverTake(int xpAmount) { addTrafficXP(animXPOverTookText, xpOverTookObj, xpAmount); }

void EconomyManager::AddXpOnSurvived(int xpAmount) { addTrafficXP(animXPSurvivedText, xpSurvivedObj, xpAmount); }

// Rapid traffic rewards keep a single counter, which starts counting after the last of them.
void EconomyManager::addTrafficXP(const engine::Ref<engine::Text>& popupText,
                                  const engine::Ref<engine::GameObject>& popup, int xpAmount) {
    LedgerDisplay::showChange(*popupText, false, xpAmount);
    if (auto sound = SoundManager::Instance()) sound->OverTakeSoundPlay();
    if (plusXPCoTraffic) stopRoutine(plusXPCoTraffic);
    plusXPCoTraffic = startRoutine(plusXPCo());
    const int xp = engine::Prefs::getInt(xpKey());
    currentXP = xp;
    totalXP = xp + xpAmount;
    engine::Prefs::setInt(xpKey(), totalXP);
    popup->setActive(true);
}

void EconomyManager::MinusXpOnWrongOverTake(int xpAmount) {
    LedgerDisplay::showChange(*animXPText, true, xpAmount);
    startRoutine(minusXPCo());
    const int xp = engine::Prefs::getInt(xpKey());
    currentXP = xp;
    totalXP = xp - xpAmount;
    engine::Prefs::setInt(xpKey(), totalXP);
    xpAnimObj->setActive(true);
}

void EconomyManager::AddCashOnLevelComplete(int cashAmount) {
    LedgerDisplay::showChange(*animCashText, false, cashAmount);
    if (auto sound = SoundManager::Instance()) sound->CashSoundPlay();
    startRoutine(plusCashCo());
    const int cash = engine::Prefs::getInt(cashKey());
    currentGain = cash;
    total = cash + cashAmount;
    engine::Prefs::setInt(cashKey(), total);
    cashAnimObj->setActive(true);
}

void EconomyManager::AddXP(int _amount) {
    const int xp = engine::Prefs::getInt(xpKey());
    currentXP = xp;
    totalXP = xp + _amount;
    startRoutine(plusXPCo());
    engine::Prefs::setInt(xpKey(), totalXP);
}

void EconomyManager::AddCash(int _amount) {
    const int cash = engine::Prefs::getInt(cashKey());
    currentGain = cash;
    total = cash + _amount;
    startRoutine(plusCashCo());
    engine::Prefs::setInt(cashKey(), total);
}

engine::Routine EconomyManager::plusCashCo() {
    return LedgerDisplay::countUp(currentGain, total, [this](int v) { showCash(v); },
                                  [this] {
                                      showCash(total);
                                      animCashText->color = LedgerDisplay::colourFor(false);
                                  });
}

engine::Routine EconomyManager::minusCashCo() {
    return LedgerDisplay::countDown(currentGain, total, [this](int v) { showCash(v); },
                                    [this] {
                                        showCash(total);
                                        animCashText->color = LedgerDisplay::colourFor(true);
                                    });
}

// The bar follows each step; the final value replaces only the number.
engine::Routine EconomyManager::plusXPCo() {
    return LedgerDisplay::countUp(currentXP, totalXP,
                                  [this](int v) {
                                      showXP(v);
                                      showXPBar(v);
                                  },
                                  [this] {
                                      showXP(totalXP);
                                      animXPText->color = LedgerDisplay::colourFor(false);
                                  });
}

engine::Routine EconomyManager::minusXPCo() {
    return LedgerDisplay::countDown(currentXP, totalXP,
                                    [this](int v) {
                                        showXP(v);
                                        showXPBar(v);
                                    },
                                    [this] {
                                        showXP(totalXP);
                                        animXPText->color = LedgerDisplay::colourFor(true);
                                    });
}

void EconomyManager::showCash(int value) { _uiManager->gamePlayCoinsText->text = LedgerDisplay::fixed(value); }

void EconomyManager::showXP(int value) { _uiManager->gamePlayXPText->text = std::to_string(value); }

void EconomyManager::showXPBar(int value) {
    _uiManager->xpFillBar->setFillAmount(static_cast<float>(value) / xpBarDivisor);
}

}  // namespace game
