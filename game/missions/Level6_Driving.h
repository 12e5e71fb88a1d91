#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// A free ride with the headlight on: no task, reaching the goal wins.
class Level6_Driving : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;

    void start() override;

private:
    engine::Ref<engine::GameObject> playerBike;

public:
    BOOST_DESCRIBE_CLASS(Level6_Driving, (engine::Behaviour), (bikePosition), (), ())
};

}  // namespace game
