#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace game {

// A trigger volume at the pump that tells the mission the player has arrived there: the
// player's second entry calls the mission operation on the object tagged "Level" and takes the
// arrival marker away a moment later. Other entries do nothing.
class PumpArrivalVolume : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> checkPoint;
    engine::Ref<engine::GameObject> playerBike;
    std::int32_t count = 0;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

protected:
    // The mission operation this volume calls, and the seconds after which the marker goes.
    virtual const char* missionOperation() const = 0;
    virtual float checkPointDelay() const = 0;

private:
    void arrived();

public:
    BOOST_DESCRIBE_CLASS(PumpArrivalVolume, (engine::Behaviour), (checkPoint, playerBike, count), (), ())
};

}  // namespace game
