#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// The lake's surface: the rider falling in fails the mission at once.
class BikeDrowningInWater : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;

    BOOST_DESCRIBE_CLASS(BikeDrowningInWater, (engine::Behaviour), (), (), ())
};

}  // namespace game
