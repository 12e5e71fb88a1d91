#pragma once
#include "game/core/Singleton.h"
#include "kits/fps/FpsWeapons.h"

#include <boost/describe/class.hpp>

namespace game {

// Which of the first-person kit's weapons the player owns (the shop's weapon list decides), and
// the game's way to switch weapons.
class WeaponsManager : public Singleton<WeaponsManager> {
public:
    engine::Ref<kits::fps::FpsWeapons> _playerWeapons;
    // The blow gun's weapon object, which the hunting mission grants.
    engine::Ref<engine::GameObject> blowGun;

    // Takes the kit's weapons before the shop applies ownership in its start.
    void awake() override;

    // Every weapon the shop lists gets its bought flag as owned and 999 rounds; the HUD's weapons
    // button shows while one is bought.
    void ConfigureBaughtedWeapons();
    void selectWeaponLocaly(int weaponNumber);

private:
    bool findPlayerWeapons();

public:
    BOOST_DESCRIBE_CLASS(WeaponsManager, (Singleton<WeaponsManager>),
                         (_playerWeapons, blowGun, ConfigureBaughtedWeapons, selectWeaponLocaly), (), ())
};

}  // namespace game
