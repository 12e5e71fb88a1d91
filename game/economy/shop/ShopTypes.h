#pragma once

namespace game {

// The shop, the weapons loadout and the weapon wheel, by name for content.
void registerShopTypes();

}  // namespace game
