#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// The trigger at the parked bike's filler: the pump nozzle (its collider tagged "handel") reaching
// it starts the pump refill of the rideable bike.
class LidNoselGasStart : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;

    BOOST_DESCRIBE_CLASS(LidNoselGasStart, (engine::Behaviour), (), (), ())
};

}  // namespace game
