#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/core/UIManager.h"

#include <string>

namespace game {

// The cash and XP ledger of the gameplay scene. The store gets every change at once; the HUD
// shows a popup with the signed amount and, after a pause, counts its numbers to the new value.
class EconomyManager : public Singleton<EconomyManager> {
public:
    engine::Ref<engine::GameObject> cashAnimObj;
    engine::Ref<engine::GameObject> xpAnimObj;
    engine::Ref<engine::GameObject> xpOverTookObj;
    engine::Ref<engine::GameObject> xpSurvivedObj;
    engine::Ref<engine::Text> animCashText;
    engine::Ref<engine::Text> animXPText;
    engine::Ref<engine::Text> animXPOverTookText;
    engine::Ref<engine::Text> animXPSurvivedText;
    // The running values of the HUD counts and the values they end on.
    int currentGain = 0;
    int total = 0;
    int currentXP = 0;
    int totalXP = 0;

    // The XP bar is full from this many XP.
    static constexpr float xpBarDivisor = 400.0f;

    void start() override;

    void RefreshGamePlayEconomy();
    void AddAmount(int cashAmount, int xpAmount, bool cashMinus, bool xpMinus);
    void AddXpOnOverTake(int xpAmount);
    void AddXpOnSurvived(int xpAmount);
    void MinusXpOnWrongOverTake(int xpAmount);
    void AddCashOnLevelComplete(int cashAmount);
    void AddXP(int _amount);
    void AddCash(int _amount);

    engine::Routine plusCashCo();
    engine::Routine minusCashCo();
    engine::Routine plusXPCo();
    engine::Routine minusXPCo();

private:
    void addTrafficXP(const engine::Ref<engine::Text>& popupText, const engine::Ref<engine::GameObject>& popup,
                      int xpAmount);
    void showCash(int value);
    void showXP(int value);
    void showXPBar(int value);

    engine::Ref<UIManager> _uiManager;
    // The one counter that overtakes and near misses share; a new one replaces it.
    engine::RoutineHandle plusXPCoTraffic;

public:
    BOOST_DESCRIBE_CLASS(EconomyManager, (Singleton<EconomyManager>),
                         (cashAnimObj, xpAnimObj, xpOverTookObj, xpSurvivedObj, animCashText, animXPText,
                          animXPOverTookText, animXPSurvivedText, currentGain, total, currentXP, totalXP,
                          RefreshGamePlayEconomy, AddAmount, AddXpOnOverTake, AddXpOnSurvived, MinusXpOnWrongOverTake,
                          AddCashOnLevelComplete, AddXP, AddCash),
                         (), ())
};

}  // namespace game
