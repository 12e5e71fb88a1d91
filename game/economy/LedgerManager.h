#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/core/UIManager.h"

namespace game {

// What the gameplay and the menu ledgers share. The store gets every change at once; the HUD
// shows a popup with the signed amount and, after a pause, counts its numbers to the new value.
// T is the ledger itself: it is the single instance and names the XP that fills its bar
// (T::xpBarDivisor).
template <class T>
class LedgerManager : public Singleton<T> {
public:
    engine::Ref<engine::GameObject> cashAnimObj;
    engine::Ref<engine::GameObject> xpAnimObj;
    engine::Ref<engine::Text> animCashText;
    engine::Ref<engine::Text> animXPText;
    // The running values of the HUD counts and the values they end on.
    int currentGain = 0;
    int total = 0;
    int currentXP = 0;
    int totalXP = 0;

    // Takes the HUD references; the HUD itself is left as it is.
    void start() override;

    void RefreshGamePlayEconomy();
    void AddAmount(int cashAmount, int xpAmount, bool cashMinus, bool xpMinus);
    void MinusXpOnWrongOverTake(int xpAmount);
    void AddXP(int _amount);
    void AddCash(int _amount);

    engine::Routine plusCashCo();
    engine::Routine minusCashCo();
    engine::Routine plusXPCo();
    engine::Routine minusXPCo();

protected:
    // An XP change with the XP popup and its own counter.
    void showXPChange(bool minus, int xpAmount);
    // Stores the moved balance and starts the HUD count toward it; returns that counter.
    engine::RoutineHandle moveCash(bool minus, int amount);
    engine::RoutineHandle moveXP(bool minus, int amount);
    static void playCashSound();

private:
    void showCash(int value);
    void showXP(int value);
    void showXPBar(int value);

    engine::Ref<UIManager> _uiManager;

public:
    BOOST_DESCRIBE_CLASS(LedgerManager, (Singleton<T>),
                         (cashAnimObj, xpAnimObj, animCashText, animXPText, currentGain, total, currentXP, totalXP,
                          RefreshGamePlayEconomy, AddAmount, MinusXpOnWrongOverTake, AddXP, AddCash),
                         (), ())
};

}  // namespace game
