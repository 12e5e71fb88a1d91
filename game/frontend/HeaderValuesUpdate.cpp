#include "game/frontend/HeaderValuesUpdate.h"

#include "engine/core/Prefs.h"

#include <string>

namespace game {

void HeaderValuesUpdate::onEnable() {
    if (!engine::Prefs::hasKey("totalCash")) engine::Prefs::setInt("totalCash", 100);
    const int xp = engine::Prefs::getInt("currentXPs");
    currentCashText->text = std::to_string(engine::Prefs::getInt("totalCash"));
    currentXPS->text = std::to_string(xp);
    xpFillBar->setFillAmount(static_cast<float>(xp) / xpBarDivisor);
    // The player's level is the number of unlocked missions.
    currentLevel->text = std::to_string(engine::Prefs::getInt("unlockedMax") + 1);
}

}  // namespace game
