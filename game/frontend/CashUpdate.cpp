/*
 * Copies the stored cash into its label once, without following later changes.
 */
#include "game/frontend/CashUpdate.h"

#include "game/core/PrefKeys.h"

#include <string>

namespace game {

void CashUpdate::start() { currentCashText->text = std::to_string(keys::totalCash.read()); }

}  // namespace game
