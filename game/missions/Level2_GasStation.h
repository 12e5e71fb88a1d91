#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// Ride to the gas station with a low tank and fill up. Arriving at the pump sets the task done and
// swaps the bike for the parked one and the fuelling cut-scene; the pump's meter hands the bike
// back, and the player rides on with a fixed 80 in the tank. One script serves several missions:
// the first instruction depends on the stored mission index.
class Level2_GasStation : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;
    // The pump handle's resting pose.
    engine::Ref<engine::Transform> pumpHandlePos;
    engine::Ref<engine::GameObject> pumpHandle;
    engine::Ref<engine::GameObject> fuelingCutScene;
    engine::Ref<engine::GameObject> dummyBike;
    engine::Ref<engine::GameObject> arrowForGasFuelDirection;
    engine::Ref<engine::GameObject> riderMan;

    void start() override;

    void gasFilling();
    void fun1();
    void FuelingComplete();

private:
    void enableWrongWayCheck(bool enabled) const;

    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> bikeCamera;
    engine::Ref<engine::GameObject> bikeControlCanvas;

public:
    BOOST_DESCRIBE_CLASS(Level2_GasStation, (engine::Behaviour),
                         (bikePosition, pumpHandlePos, pumpHandle, fuelingCutScene, dummyBike,
                          arrowForGasFuelDirection, riderMan, gasFilling, fun1, FuelingComplete),
                         (), ())
};

}  // namespace game
