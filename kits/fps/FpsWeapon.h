#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace kits::fps {

// Empty hands fire nothing; an instant weapon hits along the camera's ray at once; a projectile
// weapon launches a copy of its projectile template.
enum class WeaponType { EmptyHands, Instant, Projectile };
BOOST_DESCRIBE_ENUM(WeaponType, EmptyHands, Instant, Projectile)

// One weapon of the player's list, on its weapon object (a child of the weapons root). The weapon
// in hand is the one whose object is active.
class FpsWeapon : public engine::Behaviour {
public:
    WeaponType weaponType = WeaponType::EmptyHands;
    // Owned weapons can be switched to; the empty hands always can.
    bool owned = false;
    // Rounds available; each shot takes one.
    int ammo = 0;
    float damage = 20.0f;
    // Seconds between shots.
    float fireRate = 0.4f;
    // Metres an instant hit reaches.
    float range = 100.0f;
    int hitMask = ~(1 << 2);
    // Projectile weapons: an inactive object copied and launched from `muzzle` along the aim.
    engine::Ref<engine::GameObject> projectileTemplate;
    float projectileSpeed = 30.0f;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    // An inactive object copied where an instant hit lands.
    engine::Ref<engine::GameObject> impactTemplate;
    engine::Ref<engine::AudioSource> fireSound;
    // Seconds to put the weapon away and to draw it.
    float putAwayTime = 0.25f;
    float drawTime = 0.3f;
    // How far the weapon model drops below its rest pose while away.
    float awayDrop = 0.35f;

    BOOST_DESCRIBE_CLASS(FpsWeapon, (engine::Behaviour),
                         (weaponType, owned, ammo, damage, fireRate, range, hitMask, projectileTemplate, projectileSpeed,
                          muzzle, muzzleFlash, impactTemplate, fireSound, putAwayTime, drawTime, awayDrop),
                         (), ())
};

}  // namespace kits::fps
