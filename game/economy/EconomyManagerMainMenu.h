#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/core/UIManager.h"

namespace game {

// The main menu's twin of EconomyManager: the same store, popups and counters, without the
// traffic popups, with its XP bar full only from 1000, and no refresh of the HUD at start.
class EconomyManagerMainMenu : public Singleton<EconomyManagerMainMenu> {
public:
    engine::Ref<engine::GameObject> cashAnimObj;
    engine::Ref<engine::GameObject> xpAnimObj;
    engine::Ref<engine::Text> animCashText;
    engine::Ref<engine::Text> animXPText;
    int currentGain = 0;
    int total = 0;
    int currentXP = 0;
    int totalXP = 0;

    static constexpr float xpBarDivisor = 1000.0f;

    void start() override;

    void RefreshGamePlayEconomy();
    void AddAmount(int cashAmount, int xpAmount, bool cashMinus, bool xpMinus);
    void AddXpOnOverTake(int xpAmount);
    void MinusXpOnWrongOverTake(int xpAmount);
    void AddXP(int _amount);
    void AddCash(int _amount);

    engine::Routine plusCashCo();
    engine::Routine minusCashCo();
    engine::Routine plusXPCo();
    engine::Routine minusXPCo();

private:
    void showCash(int value);
    void showXP(int value);
    void showXPBar(int value);

    engine::Ref<UIManager> _uiManager;

public:
    BOOST_DESCRIBE_CLASS(EconomyManagerMainMenu, (Singleton<EconomyManagerMainMenu>),
                         (cashAnimObj, xpAnimObj, animCashText, animXPText, currentGain, total, currentXP, totalXP,
                          RefreshGamePlayEconomy, AddAmount, AddXpOnOverTake, MinusXpOnWrongOverTake, AddXP, AddCash),
                         (), ())
};

}  // namespace game
