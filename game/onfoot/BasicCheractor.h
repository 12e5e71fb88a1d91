#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace game {

// Base of every character that weapons and the bike can hurt.
class BasicCheractor : public engine::Behaviour {
public:
    int health = 0;

    virtual void Take_Damage(glm::vec3 point, int damage, bool isGun);

    BOOST_DESCRIBE_CLASS(BasicCheractor, (engine::Behaviour), (health), (), ())
};

}  // namespace game
