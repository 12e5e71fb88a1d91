#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// Turns its object about its own z axis at a steady rate (a fan, a windmill's blades).
class Rotator : public engine::Behaviour {
public:
    float RotationSpeed = 70.0f;  // degrees per second

    void update() override;

    BOOST_DESCRIBE_CLASS(Rotator, (engine::Behaviour), (RotationSpeed), (), ())
};

}  // namespace game
