#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace game {

// Turns its object about a chosen axis at a steady rate (a turntable, a flag pole's vane).
class Rotation : public engine::Behaviour {
public:
    float speed = 10.0f;  // degrees per second
    glm::vec3 diraction{0.0f};

    void update() override;

    BOOST_DESCRIBE_CLASS(Rotation, (engine::Behaviour), (speed, diraction), (), ())
};

}  // namespace game
