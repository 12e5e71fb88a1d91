#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kits::fps {

class FpsHud;
class FpsWeapon;

// The player's weapons, on the weapons root (`fpsWeapons`): the ordered list (number 0 the empty
// hands), the number in hand, the switch sequence (put the weapon in hand away, wait
// `switchDelay`, draw the new one, then the game's end-of-switch hook), firing, and the drop/throw
// input, which with the empty hands in hand is the game's drop hook.
class FpsWeapons : public engine::Behaviour {
public:
    std::vector<engine::Ref<FpsWeapon>> weaponOrder;
    int currentWeapon = 0;
    float switchDelay = 0.1f;
    // Where shots start and aim: the player's camera.
    engine::Ref<engine::Transform> aimTransform;
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<FpsHud> hud;

    // ---- entry points ----
    // Starts the switch to `weaponNumber` (the game's hook; it checks nothing, not even ownership).
    void selectWeaponLocaly(int weaponNumber);
    // The next owned weapon after the one in hand, wrapping round to the empty hands.
    void NextWeapon();
    void FirePress();
    void FireRelease();
    void DropThrow();

    FpsWeapon* weapon(int number) const;
    FpsWeapon* inHand() const { return weapon(currentWeapon); }
    bool switching() const { return switch_.running(); }

    void start() override;
    void update() override;
    void onDisable() override;

private:
    engine::Routine switchTo(int weaponNumber);
    void rememberRestPoses();
    void showOnly(int weaponNumber);
    void fire(FpsWeapon& weapon);
    void fireInstant(FpsWeapon& weapon);
    void fireProjectile(FpsWeapon& weapon);

    engine::RoutineHandle switch_;
    std::vector<glm::vec3> rest_;  // each weapon model's pose in hand
    bool triggerHeld_ = false;
    float cooldown_ = 0.0f;

public:
    BOOST_DESCRIBE_CLASS(FpsWeapons, (engine::Behaviour),
                         (weaponOrder, currentWeapon, switchDelay, aimTransform, playerObj, hud, selectWeaponLocaly,
                          NextWeapon, FirePress, FireRelease, DropThrow),
                         (), ())
};

}  // namespace kits::fps
