#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// Pick up a passenger at the bus stop: the pick-up cut-scene plays on a dummy bike for 9 seconds,
// then the passenger sits behind the rider and rides along to the goal.
class Level4_BusStop : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;
    // The seat marker once the mission has started.
    engine::Ref<engine::Transform> strangerManPosition;
    engine::Ref<engine::GameObject> dummyBike;
    engine::Ref<engine::GameObject> timeLine;
    engine::Ref<engine::GameObject> strangerMan;
    std::vector<engine::Ref<engine::GameObject>> arrowForPickUpStrangerDirection;

    void start() override;

    void CheckReached();
    void PlayerActive();

private:
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> bikeControlCanvas;
    engine::Ref<engine::Animator> girlAnim;
    engine::Ref<engine::GameObject> bikeCamera;

public:
    BOOST_DESCRIBE_CLASS(Level4_BusStop, (engine::Behaviour),
                         (bikePosition, strangerManPosition, dummyBike, timeLine, strangerMan,
                          arrowForPickUpStrangerDirection, CheckReached, PlayerActive),
                         (), ())
};

}  // namespace game
