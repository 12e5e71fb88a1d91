#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

class BikeCamera;

// Lets the keyboard and a gamepad press the same control entry points as the on-screen pedals:
// up/down (or the stick) hold the forward and back pedals by their amount, left/right steer,
// space is the hand brake and either Shift the boost. A value is sent only when it changes, so
// pedals pressed on screen with the mouse are not overridden by an idle keyboard.
class BikeDesktopControls : public engine::Behaviour {
public:
    engine::Ref<BikeCamera> bikeCamera;

    void update() override;

private:
    float forward_ = 0.0f;
    float back_ = 0.0f;
    float steer_ = 0.0f;
    bool brake_ = false;
    bool shift_ = false;

public:
    BOOST_DESCRIBE_CLASS(BikeDesktopControls, (engine::Behaviour), (bikeCamera), (), ())
};

}  // namespace game
