#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// The finish of every mission, on its goal trigger. Riding in the right way stops the bike, hides
// the riding HUD, lights the flames, turns the bike to the final heading and, 4 seconds later,
// reports the mission won if its task was done and lost otherwise. The bike and its helpers come
// from the scene's references when the scene starts.
class levelGoalComplete : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::Transform> playerBikePos;
    engine::Ref<engine::Transform> bikeDirectionAfterLevelComplete;
    engine::Ref<engine::GameObject> bikeCamera;
    engine::Ref<engine::GameObject> bikeRiderMan;
    std::vector<engine::Ref<engine::GameObject>> flameEffects;
    // The road traffic, switched off with the result; left empty, the scene's traffic is taken.
    engine::Ref<engine::GameObject> vehicleTrafficSystem;
    // Turning rate: the interpolation parameter gained per second of turning.
    float speed = 0.1f;
    // Seconds of turning so far.
    float timeCount = 0.0f;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void BikeReachedOnCheckPoint();
    engine::Routine bikeDirectionControl();
    void LevelComplete();

private:
    bool ridingWrongWay() const;
    void stopRiding();
    void hideRidingHud();
    bool brakeToRest();

public:
    BOOST_DESCRIBE_CLASS(levelGoalComplete, (engine::Behaviour),
                         (playerBike, playerBikePos, bikeDirectionAfterLevelComplete, bikeCamera, bikeRiderMan,
                          flameEffects, vehicleTrafficSystem, speed, timeCount, BikeReachedOnCheckPoint,
                          LevelComplete),
                         (), ())
};

}  // namespace game
