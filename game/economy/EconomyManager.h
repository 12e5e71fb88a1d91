#pragma once
#include "game/economy/LedgerManager.h"

namespace game {

// The cash and XP ledger of the gameplay scene: the shared ledger plus the overtake and near-miss
// popups, which share one traffic counter, and the mission reward.
class EconomyManager : public LedgerManager<EconomyManager> {
public:
    engine::Ref<engine::GameObject> xpOverTookObj;
    engine::Ref<engine::GameObject> xpSurvivedObj;
    engine::Ref<engine::Text> animXPOverTookText;
    engine::Ref<engine::Text> animXPSurvivedText;

    // The XP bar is full from this many XP.
    static constexpr float xpBarDivisor = 400.0f;

    void start() override;

    void AddXpOnOverTake(int xpAmount);
    void AddXpOnSurvived(int xpAmount);
    void AddCashOnLevelComplete(int cashAmount);

private:
    void addTrafficXP(const engine::Ref<engine::Text>& popupText, const engine::Ref<engine::GameObject>& popup,
                      int xpAmount);

    // The one counter that overtakes and near misses share; a new one replaces it.
    engine::RoutineHandle plusXPCoTraffic;

public:
    BOOST_DESCRIBE_CLASS(EconomyManager, (LedgerManager<EconomyManager>),
                         (xpOverTookObj, xpSurvivedObj, animXPOverTookText, animXPSurvivedText, AddXpOnOverTake,
                          AddXpOnSurvived, AddCashOnLevelComplete),
                         (), ())
};

}  // namespace game
