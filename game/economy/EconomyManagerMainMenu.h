#pragma once
#include "game/economy/LedgerManager.h"

namespace game {

// The main menu's twin of EconomyManager: the same store, popups and counters, without the
// traffic popups, with its XP bar full only from 1000, and no refresh of the HUD at start.
class EconomyManagerMainMenu : public LedgerManager<EconomyManagerMainMenu> {
public:
    static constexpr float xpBarDivisor = 1000.0f;

    void AddXpOnOverTake(int xpAmount);

    BOOST_DESCRIBE_CLASS(EconomyManagerMainMenu, (LedgerManager<EconomyManagerMainMenu>), (AddXpOnOverTake), (), ())
};

}  // namespace game
