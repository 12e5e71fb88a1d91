#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>

namespace kits::fps {

class FpsController;
class FpsLook;
class FpsUse;
class FpsWeapons;

// The on-screen buttons of the on-foot HUD (use, fire, jump, drop/throw, next weapon), on the HUD's
// root, so that the canvas's event triggers have a target inside it. Each operation is the same
// entry point the keyboard and the gamepad reach. References left empty are found when it starts.
class FpsTouchControls : public engine::Behaviour {
public:
    engine::Ref<FpsController> controller;
    engine::Ref<FpsLook> look;
    engine::Ref<FpsUse> use;
    engine::Ref<FpsWeapons> weapons;

    void UsePress();
    void UseRelease();
    void FirePress();
    void FireRelease();
    void JumpPress();
    void RunPress();
    void RunRelease();
    void DropThrow();
    void NextWeapon();

    void start() override;

    BOOST_DESCRIBE_CLASS(FpsTouchControls, (engine::Behaviour),
                         (controller, look, use, weapons, UsePress, UseRelease, FirePress, FireRelease, JumpPress,
                          RunPress, RunRelease, DropThrow, NextWeapon),
                         (), ())
};

}  // namespace kits::fps
