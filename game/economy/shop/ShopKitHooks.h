#pragma once

namespace game {

// Adds the shop's part to the first-person kit's hooks installed before it: at the end of every
// weapon switch the HUD's weapons button shows exactly while a shop weapon is bought.
void installShopKitHooks();

}  // namespace game
