#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// The ride out to the camp with the headlight on: no task, reaching the goal wins.
class Level8_Camping : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;

    void start() override;

private:
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> bikeCamera;

public:
    BOOST_DESCRIBE_CLASS(Level8_Camping, (engine::Behaviour), (bikePosition), (), ())
};

}  // namespace game
