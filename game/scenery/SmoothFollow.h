#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace game {

// Trails a target (a bird flock or a drone behind the bike): eases towards its position without
// overshooting and turns towards its heading.
class SmoothFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float movementTime = 1.0f;  // seconds
    float rotationSpeed = 0.1f;

    void update() override;

private:
    glm::vec3 refPos{0.0f};

public:
    BOOST_DESCRIBE_CLASS(SmoothFollow, (engine::Behaviour), (target, movementTime, rotationSpeed), (), ())
};

}  // namespace game
