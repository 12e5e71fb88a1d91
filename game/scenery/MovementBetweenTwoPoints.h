#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace game {

// Shuttles its object (a boat, a ferry) between two marks by a fixed distance every 0.01 s. It
// turns at an end when its depth (z) equals that mark's exactly; x and y are not compared.
class MovementBetweenTwoPoints : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pointA;
    engine::Ref<engine::Transform> pointB;
    bool isRight = true;
    float speed = 0.1f;

    void start() override;

private:
    engine::Routine shuttle();
    void step();

    glm::vec3 pointAPosition{0.0f};
    glm::vec3 pointBPosition{0.0f};

public:
    BOOST_DESCRIBE_CLASS(MovementBetweenTwoPoints, (engine::Behaviour), (pointA, pointB, isRight, speed), (), ())
};

}  // namespace game
