/*
 * Opens the scene's shop panel on use; the counter holds no reference to it.
 */
#include "game/economy/shop/ShopCounter.h"

#include "game/economy/shop/ShopPanel.h"

namespace game {

void ShopCounter::PickUpItem() { ShopPanel::open(); }

}  // namespace game
