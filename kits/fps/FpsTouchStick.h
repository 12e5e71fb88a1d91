#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

#include <optional>

namespace engine {
class RectTransform;
}

namespace kits::fps {

class FpsController;
class FpsLook;

// Move: a stick whose knob offset from the centre walks. Look: an area whose drag turns the view.
enum class TouchStickMode { Move, Look };
BOOST_DESCRIBE_ENUM(TouchStickMode, Move, Look)

// An on-screen control of the on-foot HUD, on a UI element whose event trigger calls PointerDown
// and PointerUp. While pressed it follows the pointer that pressed it (a finger or the mouse).
// Empty references are found at the first press.
class FpsTouchStick : public engine::Behaviour {
public:
    TouchStickMode mode = TouchStickMode::Move;
    engine::Ref<FpsController> controller;
    engine::Ref<FpsLook> look;
    // The knob moved with the finger (Move); empty draws none.
    engine::Ref<engine::RectTransform> knob;
    // Canvas units from the centre for full deflection (Move).
    float radius = 80.0f;

    void PointerDown();
    void PointerUp();
    bool pressed() const { return pointer_.has_value(); }

    void update() override;
    void onDisable() override;

private:
    std::optional<glm::vec2> pointerPosition() const;

    std::optional<int> pointer_;  // -1 the mouse, else a touch id
    glm::vec2 last_{0.0f};

public:
    BOOST_DESCRIBE_CLASS(FpsTouchStick, (engine::Behaviour), (mode, controller, look, knob, radius, PointerDown, PointerUp), (),
                         ())
};

}  // namespace kits::fps
