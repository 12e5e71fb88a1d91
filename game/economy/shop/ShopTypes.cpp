/*
 * Registers the shop's component classes so that content can name them. This has to happen before
 * such content is loaded, and a new shop component needs its own line here.
 */
#include "game/economy/shop/ShopTypes.h"

#include "engine/content/Reflect.h"
#include "game/economy/shop/ShopCounter.h"
#include "game/economy/shop/ShopManager.h"
#include "game/economy/shop/ShopPanel.h"
#include "game/economy/shop/WeaponSelection.h"
#include "game/economy/shop/WeaponsManager.h"

namespace game {

void registerShopTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, ShopManager);
    KS_REGISTER(r, WeaponsManager);
    KS_REGISTER(r, WeaponSelection);
    KS_REGISTER(r, ShopPanel);
    KS_REGISTER(r, ShopCounter);
}

}  // namespace game
