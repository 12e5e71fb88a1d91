#include "game/economy/EconomyManagerMainMenu.h"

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

// The menu's header fills itself (HeaderValuesUpdate); the ledger only takes the HUD references.
void EconomyManagerMainMenu::start() { _uiManager = UIManager::Instance(); }

void EconomyManagerMainMenu::RefreshGamePlayEconomy() {
    const int xp = engine::Prefs::getInt(xpKey());
    showCash(engine::Prefs::getInt(cashKey()));
    showXP(xp);
    showXPBar(xp);
    const int mission = engine::Prefs::getInt(ConstantsManager::Instance()->currentLevel) + 1;
    _uiManager->currentLevelText->text = std::to_string(mission);
}

void EconomyManagerMainMenu::AddAmount(int cashAmount, int xpAmount, bool cashMinus, bool xpMinus) {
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

// In the menu an overtake is an ordinary XP change: the XP popup and a counter of its own.
void EconomyManagerMainMenu::AddXpOnOverTake(int xpAmount) {
    LedgerDisplay::showChange(*animXPText, false, xpAmount);
    startRoutine(plusXPCo());
    const int xp = engine::Prefs::getInt(xpKey());
    currentXP = xp;
    totalXP = xp + xpAmount;
    engine::Prefs::setInt(xpKey(), totalXP);
    xpAnimObj->setActive(true);
}

void EconomyManagerMainMenu::MinusXpOnWrongOverTake(int xpAmount) {
    LedgerDisplay::showChange(*animXPText, true, xpAmount);
    startRoutine(minusXPCo());
    const int xp = engine::Prefs::getInt(xpKey());
    currentXP = xp;
    totalXP = xp - xpAmount;
    engine::Prefs::setInt(xpKey(), totalXP);
    xpAnimObj->setActive(true);
}

void EconomyManagerMainMenu::AddXP(int _amount) {
    const int xp = engine::Prefs::getInt(xpKey());
    currentXP = xp;
    totalXP = xp + _amount;
    startRoutine(plusXPCo());
    engine::Prefs::setInt(xpKey(), totalXP);
}

void EconomyManagerMainMenu::AddCash(int _amount) {
    const int cash = engine::Prefs::getInt(cashKey());
    currentGain = cash;
    total = cash + _amount;
    startRoutine(plusCashCo());
    engine::Prefs::setInt(cashKey(), total);
}

engine::Routine EconomyManagerMainMenu::plusCashCo() {
    return LedgerDisplay::countUp(currentGain, total, [this](int v) { showCash(v); },
                                  [this] {
                                      showCash(total);
                                      animCashText->color = LedgerDisplay::colourFor(false);
                                  });
}

engine::Routine EconomyManagerMainMenu::minusCashCo() {
    return LedgerDisplay::countDown(currentGain, total, [this](int v) { showCash(v); },
                                    [this] {
                                        showCash(total);
                                        animCashText->color = LedgerDisplay::colourFor(true);
                                    });
}

// The bar follows each step; the final value replaces only the number.
engine::Routine EconomyManagerMainMenu::plusXPCo() {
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

engine::Routine EconomyManagerMainMenu::minusXPCo() {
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

void EconomyManagerMainMenu::showCash(int value) { _uiManager->gamePlayCoinsText->text = LedgerDisplay::fixed(value); }

void EconomyManagerMainMenu::showXP(int value) { _uiManager->gamePlayXPText->text = std::to_string(value); }

void EconomyManagerMainMenu::showXPBar(int value) {
    _uiManager->xpFillBar->setFillAmount(static_cast<float>(value) / xpBarDivisor);
}

}  // namespace game
