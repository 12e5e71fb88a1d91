#include "game/frontend/HeaderValuesUpdate.h"

#include "game/core/PrefKeys.h"

#include <string>

namespace game {

void HeaderValuesUpdate::onEnable() {
    if (!keys::totalCash.exists()) keys::totalCash.write(100);
    const int xp = keys::currentXPs.read();
    currentCashText->text = std::to_string(keys::totalCash.read());
    currentXPS->text = std::to_string(xp);
    xpFillBar->setFillAmount(static_cast<float>(xp) / xpBarDivisor);
    // The player's level is the number of unlocked missions.
    currentLevel->text = std::to_string(keys::unlockedMax.read() + 1);
}

}  // namespace game
