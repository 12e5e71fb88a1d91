#include "game/frontend/CashUpdate.h"

#include "engine/core/Prefs.h"

#include <string>

namespace game {

void CashUpdate::start() { currentCashText->text = std::to_string(engine::Prefs::getInt("totalCash")); }

}  // namespace game
