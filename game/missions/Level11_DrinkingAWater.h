#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// Ride to the water point with little engine oil and drink: the drinking cut-scene plays on a
// dummy bike, and the bike comes back where the dummy stood for the ride to the goal.
class Level11_DrinkingAWater : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;
    engine::Ref<engine::GameObject> drinkingWaterCutScene;
    engine::Ref<engine::GameObject> dummyBike;
    engine::Ref<engine::GameObject> waterBottel;
    std::vector<engine::Ref<engine::GameObject>> arrowsForDrinkingWaterDirection;

    void start() override;

    void DrinkingWater();
    void DrinkingWaterCutSceneComplete();

private:
    engine::Ref<engine::GameObject> bikeCamera;
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> bikeControlCanvas;
    bool drunk_ = false;

public:
    BOOST_DESCRIBE_CLASS(Level11_DrinkingAWater, (engine::Behaviour),
                         (bikePosition, drinkingWaterCutScene, dummyBike, waterBottel, arrowsForDrinkingWaterDirection,
                          DrinkingWater, DrinkingWaterCutSceneComplete),
                         (), ())
};

}  // namespace game
