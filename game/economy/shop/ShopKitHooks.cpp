/*
 * Chains the HUD weapons button's refresh onto the kit's weapon-switch hook.
 */
#include "game/economy/shop/ShopKitHooks.h"

#include "game/core/UIManager.h"
#include "game/economy/shop/ShopManager.h"
#include "kits/fps/FpsHooks.h"

#include <utility>

namespace game {
namespace {

void showWeaponsButtonIfBought() {
    auto ui = UIManager::Instance();
    if (!ui || !ui->WeaponsButton) return;
    auto shop = ShopManager::Instance();
    // Without a shop the button is hidden.
    ui->WeaponsButton->setActive(shop && shop->isWeaponItemBaughted());
}

}  // namespace

void installShopKitHooks() {
    auto& hooks = kits::fps::FpsHooks::current();
    // The earlier hook moves into the new one and runs first; assigning without it would drop its
    // work.
    hooks.weaponSwitchEnded = [before = std::move(hooks.weaponSwitchEnded)] {
        if (before) before();
        showWeaponsButtonIfBought();
    };
}

}  // namespace game
