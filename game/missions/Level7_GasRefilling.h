#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// Refill at a gas station with the garage hut out of the way. The refill volume swaps the bike
// for the parked one and the fuelling cut-scene; the meter hands the bike back, and the content
// calls FuelingComplete. The script itself never marks the task done: its content does.
class Level7_GasRefilling : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;
    engine::Ref<engine::Transform> pumpHandlePos;
    engine::Ref<engine::GameObject> pumpHandle;
    engine::Ref<engine::GameObject> fuelingCutScene;
    engine::Ref<engine::GameObject> dummyBike;

    void start() override;

    void gasRefueling();
    void FuelingComplete();

private:
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> garageHut;
    engine::Ref<engine::GameObject> bikeCamera;
    engine::Ref<engine::GameObject> bikeControlCanvas;

public:
    BOOST_DESCRIBE_CLASS(Level7_GasRefilling, (engine::Behaviour),
                         (bikePosition, pumpHandlePos, pumpHandle, fuelingCutScene, dummyBike, gasRefueling,
                          FuelingComplete),
                         (), ())
};

}  // namespace game
