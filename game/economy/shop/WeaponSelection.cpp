/*
 * Lays out the weapon wheel from the kit's weapon list and passes a slot's choice back to the kit.
 * Slot i stands for weapon i throughout. Choosing depends on the kit reference that the last
 * layout stored, so it does nothing until a layout has found one.
 */
#include "game/economy/shop/WeaponSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/ReferenceManager.h"
#include "kits/fps/FpsWeapon.h"

namespace game {
namespace {

// The ring has one sector per weapon number.
constexpr float kSectorDegrees = 60.0f;

}  // namespace

void WeaponSelection::onEnable() { ActivateWeapons(); }

void WeaponSelection::ActivateWeapons() {
    // Cleared first, so that no slot of an earlier layout survives, even when the kit is not found
    // below.
    for (const auto& slot : weaponOrders) {
        if (slot) slot->setActive(false);
    }
    auto refs = ReferenceManager::Instance();
    _playerWeapon = refs && refs->fpsWeapons ? refs->fpsWeapons->getComponent<kits::fps::FpsWeapons>()
                                             : engine::Ref<kits::fps::FpsWeapons>{};
    if (!_playerWeapon) {
        engine::logError("WeaponSelection at {}: ReferenceManager.fpsWeapons has no FpsWeapons; the wheel stays empty",
                         gameObject().path());
        return;
    }
    const auto& weapons = _playerWeapon->weaponOrder;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        if (!weapons[i]) continue;
        // Tested before ownership, so a weapon in hand turns the ring even if it is not owned. If
        // no weapon is active, the previous number stays.
        if (weapons[i]->gameObject().activeSelf()) currentWeapon = static_cast<int>(i);
        if (!weapons[i]->owned) continue;
        if (i < weaponOrders.size() && weaponOrders[i]) weaponOrders[i]->setActive(true);
        else engine::logError("WeaponSelection at {}: no wheel slot for weapon {}", gameObject().path(), i);
    }
    // Weapon 2 turns the ring to 120 degrees.
    if (weaponCircle)
        weaponCircle->transform().setLocalEulerAngles({0.0f, 0.0f, static_cast<float>(currentWeapon) * kSectorDegrees});
}

void WeaponSelection::selectWeaponLocaly(int weaponNumber) {
    if (!_playerWeapon) return;
    kits::fps::FpsWeapon* weapon = _playerWeapon->weapon(weaponNumber);
    if (!weapon) return;
    if (weaponNumber != 0 && !weapon->owned) return;
    if (auto sounds = SoundManager::Instance()) sounds->ButtonClickPlay();
    // Compared with the kit's own number, since this class's `currentWeapon` is refreshed only by
    // a layout.
    if (weaponNumber != _playerWeapon->currentWeapon) _playerWeapon->selectWeaponLocaly(weaponNumber);
}

}  // namespace game
