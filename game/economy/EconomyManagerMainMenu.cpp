#include "game/economy/EconomyManagerMainMenu.h"

namespace game {

// In the menu an overtake is an ordinary XP change: the XP popup and a counter of its own.
void EconomyManagerMainMenu::AddXpOnOverTake(int xpAmount) { showXPChange(false, xpAmount); }

}  // namespace game
