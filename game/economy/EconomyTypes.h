#pragma once

namespace game {

// Makes the ledger components known to content by their class names.
void registerEconomyTypes();

}  // namespace game
