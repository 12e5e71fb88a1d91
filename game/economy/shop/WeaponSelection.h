#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/fps/FpsWeapons.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The weapon wheel: one slot per weapon number, shown for the weapons owned, and a ring turned
// 60 degrees per number to the weapon in hand. It lays itself out each time it is shown.
class WeaponSelection : public engine::Behaviour {
public:
    int currentWeapon = 0;
    engine::Ref<engine::GameObject> weaponCircle;
    std::vector<engine::Ref<engine::GameObject>> weaponOrders;
    engine::Ref<kits::fps::FpsWeapons> _playerWeapon;

    void onEnable() override;

    // A slot's button: switches to an owned weapon (or the empty hands, 0).
    void selectWeaponLocaly(int weaponNumber);
    void ActivateWeapons();

    BOOST_DESCRIBE_CLASS(WeaponSelection, (engine::Behaviour),
                         (currentWeapon, weaponCircle, weaponOrders, _playerWeapon, selectWeaponLocaly,
                          ActivateWeapons),
                         (), ())
};

}  // namespace game
