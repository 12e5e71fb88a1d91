#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

namespace kits::fps {

class FpsController;
class FpsLook;
class FpsUse;
class FpsWeapons;

// Keyboard, mouse and gamepad on foot, reaching the same entry points as the touch controls:
// W A S D (or the left stick) walk, the mouse (or the right stick) looks while the pointer is
// captured, space (pad A) jumps, shift (the shoulders) runs, E (X) uses, the left mouse button
// (the right trigger) fires, G (B) drops or throws and Q (Y) switches to the next weapon. The pointer is captured while this is active and enabled, and
// released while the game is paused, when the on-foot rig is hidden, and by Tab, which frees it
// for the on-screen controls (Tab again takes it back).
class FpsDesktopControls : public engine::Behaviour {
public:
    engine::Ref<FpsController> controller;
    engine::Ref<FpsLook> look;
    engine::Ref<FpsUse> use;
    engine::Ref<FpsWeapons> weapons;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void readMove();
    void readLook(bool captured);
    void readButtons();

    glm::vec2 sentMove_{0.0f};
    glm::vec2 sentLook_{0.0f};
    bool sentRun_ = false;
    bool pointerFree_ = false;
    bool triggerHeld_ = false;

public:
    BOOST_DESCRIBE_CLASS(FpsDesktopControls, (engine::Behaviour), (controller, look, use, weapons), (), ())
};

}  // namespace kits::fps
