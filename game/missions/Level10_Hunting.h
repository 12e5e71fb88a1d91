#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// Ride to the hunting ground, park and go on with the blow gun. The arrows decide the goal (only a
// deer counts, the last animal hit rules); after a kill the player eats the meat, walks back to the
// parked bike and rides to the goal.
class Level10_Hunting : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;
    engine::Ref<engine::Transform> fpsPlayerPos;
    engine::Ref<engine::Transform> dummyBikePos;
    engine::Ref<engine::GameObject> arrowsForHuntingDeer;

    void start() override;
    void HuntingAnimal();

private:
    void takeReferences();
    // The parked bike and the on-foot player on their markers, standing on their own.
    void placeOnFoot();
    void grantBlowGun();

    engine::Ref<engine::GameObject> dummyBike;
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> bikeCamera;
    engine::Ref<engine::GameObject> bikeControlCanvas;
    engine::Ref<engine::GameObject> fpsPlayer;
    engine::Ref<engine::GameObject> fpsWeapons;
    engine::Ref<engine::GameObject> fpsCamera;
    engine::Ref<engine::GameObject> fpsCanvas;
    engine::Ref<engine::GameObject> fireButton;
    engine::Ref<engine::GameObject> actionButton;

public:
    BOOST_DESCRIBE_CLASS(Level10_Hunting, (engine::Behaviour),
                         (bikePosition, fpsPlayerPos, dummyBikePos, arrowsForHuntingDeer, HuntingAnimal), (), ())
};

}  // namespace game
