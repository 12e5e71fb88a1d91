/*
 * Moves the stored cash and XP and lets the HUD catch up afterwards. A change reads the balance
 * from Prefs, writes the new one back at once, then starts a routine that walks a running member
 * toward a target member and shows each step. The store is therefore ahead of the screen while a
 * count runs, and code that needs the balance must read Prefs, not the HUD. The show methods use
 * the UIManager unchecked, so start() has to run before the first refresh or change.
 */
#include "game/economy/LedgerManager.h"

#include "engine/core/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/ConstantsManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EconomyManagerMainMenu.h"
#include "game/economy/LedgerDisplay.h"
#include "game/economy/Money.h"

#include <string>

namespace game {

namespace {

// Both keys come from the ConstantsManager without a null check, so it must exist before a balance
// is read or written.
const std::string& cashKey() { return ConstantsManager::Instance()->totalCash; }
const std::string& xpKey() { return ConstantsManager::Instance()->currentXPs; }

}  // namespace

// A ledger that overrides start() must still call this one, or `_uiManager` stays empty.
template <class T>
void LedgerManager<T>::start() {
    _uiManager = UIManager::Instance();
}

// Writes the stored values straight to the HUD without counting. The running members are left
// alone, so a counter still under way goes on from its own value.
template <class T>
void LedgerManager<T>::RefreshGamePlayEconomy() {
    const int xp = engine::Prefs::getInt(xpKey());
    showCash(engine::Prefs::getInt(cashKey()));
    showXP(xp);
    showXPBar(xp);
    // The stored level counts from 0: a stored 4 is shown as 5.
    const int mission = engine::Prefs::getInt(ConstantsManager::Instance()->currentLevel) + 1;
    _uiManager->currentLevelText->text = std::to_string(mission);
}

// Amounts come in as magnitudes and the flags give the direction: with 200 stored, a cash amount
// of 50 and `cashMinus` set stores 150 and shows "-50".
template <class T>
void LedgerManager<T>::AddAmount(int cashAmount, int xpAmount, bool cashMinus, bool xpMinus) {
    playCashSound();
    LedgerDisplay::showChange(*animCashText, cashMinus, cashAmount);
    moveCash(cashMinus, cashAmount);
    LedgerDisplay::showChange(*animXPText, xpMinus, xpAmount);
    moveXP(xpMinus, xpAmount);
    // Activated last, so that both popups already hold their new text when they appear.
    cashAnimObj->setActive(true);
    xpAnimObj->setActive(true);
}

template <class T>
void LedgerManager<T>::MinusXpOnWrongOverTake(int xpAmount) {
    showXPChange(true, xpAmount);
}

// Leaves the popup's text and visibility alone; only the balance and the count move.
template <class T>
void LedgerManager<T>::AddXP(int _amount) {
    moveXP(false, _amount);
}

template <class T>
void LedgerManager<T>::AddCash(int _amount) {
    moveCash(false, _amount);
}

template <class T>
void LedgerManager<T>::showXPChange(bool minus, int xpAmount) {
    LedgerDisplay::showChange(*animXPText, minus, xpAmount);
    moveXP(minus, xpAmount);
    xpAnimObj->setActive(true);
}

template <class T>
engine::RoutineHandle LedgerManager<T>::moveCash(bool minus, int amount) {
    const int cash = engine::Prefs::getInt(cashKey());
    // The count starts from the stored balance, not from the number on screen. If +50 on 100 is
    // followed by +20 before the count ends, the running value jumps to 150 and the target becomes
    // 170.
    currentGain = cash;
    // Widened before the negation, because the lowest int has no positive counterpart in 32 bits.
    // Zero is no floor: 30 less 50 gives -20.
    total = Money::moved(cash, minus ? -static_cast<long long>(amount) : amount);
    engine::Prefs::setInt(cashKey(), total);
    return this->startRoutine(minus ? minusCashCo() : plusCashCo());
}

template <class T>
engine::RoutineHandle LedgerManager<T>::moveXP(bool minus, int amount) {
    const int xp = engine::Prefs::getInt(xpKey());
    currentXP = xp;
    totalXP = Money::moved(xp, minus ? -static_cast<long long>(amount) : amount);
    engine::Prefs::setInt(xpKey(), totalXP);
    return this->startRoutine(minus ? minusXPCo() : plusXPCo());
}

template <class T>
void LedgerManager<T>::playCashSound() {
    if (auto sound = SoundManager::Instance()) sound->CashSoundPlay();
}

// The members are passed by reference, which is how a later moveCash redirects this count. Going
// from 100 to 150, the last step shows 151 and the closing call puts 150 back.
template <class T>
engine::Routine LedgerManager<T>::plusCashCo() {
    return LedgerDisplay::countUp(currentGain, total, [this](int v) { showCash(v); },
                                  [this] {
                                      showCash(total);
                                      animCashText->color = LedgerDisplay::colourFor(false);
                                  });
}

template <class T>
engine::Routine LedgerManager<T>::minusCashCo() {
    return LedgerDisplay::countDown(currentGain, total, [this](int v) { showCash(v); },
                                    [this] {
                                        showCash(total);
                                        animCashText->color = LedgerDisplay::colourFor(true);
                                    });
}

// The bar follows each step; the final value replaces only the number.
template <class T>
engine::Routine LedgerManager<T>::plusXPCo() {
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

// Going from 12 down to 10, the last step shows 9 before the closing call sets the number to 10.
template <class T>
engine::Routine LedgerManager<T>::minusXPCo() {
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

template <class T>
void LedgerManager<T>::showCash(int value) {
    _uiManager->gamePlayCoinsText->text = LedgerDisplay::fixed(value);
}

template <class T>
void LedgerManager<T>::showXP(int value) {
    _uiManager->gamePlayXPText->text = std::to_string(value);
}

template <class T>
void LedgerManager<T>::showXPBar(int value) {
    // The cast keeps the fraction; the bar is full when the value equals the divisor.
    _uiManager->xpFillBar->setFillAmount(static_cast<float>(value) / T::xpBarDivisor);
}

// The template bodies are visible only in this source file, so a further ledger type needs its own
// line here or it will not link.
template class LedgerManager<EconomyManager>;
template class LedgerManager<EconomyManagerMainMenu>;

}  // namespace game
