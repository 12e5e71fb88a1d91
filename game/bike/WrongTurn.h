#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// A trigger past which the wrong-way warning is of no more use: the player riding in switches it
// off until a mission script turns it on again, and the trigger goes away.
class WrongTurn : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;

    BOOST_DESCRIBE_CLASS(WrongTurn, (engine::Behaviour), (), (), ())
};

}  // namespace game
