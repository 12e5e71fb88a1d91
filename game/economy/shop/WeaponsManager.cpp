/*
 * Copies the shop's bought flags to the kit's weapons and passes weapon choices on. The shop's
 * list decides ownership, so the copy has to be repeated whenever a flag in it changes.
 */
#include "game/economy/shop/WeaponsManager.h"

#include "engine/core/Log.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/shop/ShopManager.h"
#include "kits/fps/FpsWeapon.h"

namespace game {
namespace {

// Shop weapons never run dry.
constexpr int kShopWeaponRounds = 999;

}  // namespace

void WeaponsManager::awake() { findPlayerWeapons(); }

// Looks the kit up once and keeps it; after a failure each later call tries again, so a kit
// missing at awake can still be found.
bool WeaponsManager::findPlayerWeapons() {
    if (_playerWeapons) return true;
    auto refs = ReferenceManager::Instance();
    if (refs && refs->fpsWeapons) _playerWeapons = refs->fpsWeapons->getComponent<kits::fps::FpsWeapons>();
    if (_playerWeapons) return true;
    engine::logError("WeaponsManager at {}: ReferenceManager.fpsWeapons has no FpsWeapons; no weapon can be owned",
                     gameObject().path());
    return false;
}

void WeaponsManager::ConfigureBaughtedWeapons() {
    auto shop = ShopManager::Instance();
    if (!shop || !findPlayerWeapons()) return;
    for (const WeaponShopItem& item : shop->weaponItems) {
        kits::fps::FpsWeapon* weapon = _playerWeapons->weapon(item.weaponIndex);
        if (!weapon) {
            engine::logError("WeaponsManager at {}: the shop's {} names weapon {}, which the kit does not have",
                             gameObject().path(), item.name, item.weaponIndex);
            continue;
        }
        // Works both ways: an entry not bought takes the weapon away. Weapons the shop does not
        // list keep their state.
        weapon->owned = item.isBaughted;
        // Set for unbought entries too, so each call refills every listed weapon the kit has.
        weapon->ammo = kShopWeaponRounds;
    }
    if (auto ui = UIManager::Instance(); ui && ui->WeaponsButton) ui->WeaponsButton->setActive(shop->isWeaponItemBaughted());
}

void WeaponsManager::selectWeaponLocaly(int weaponNumber) {
    if (findPlayerWeapons()) _playerWeapons->selectWeaponLocaly(weaponNumber);
}

}  // namespace game
