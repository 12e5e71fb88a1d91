#pragma once
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <boost/describe/class.hpp>

namespace game {

// Steps a mission content binds to its cut-scenes that reach the gameplay scene's bike and rider,
// which the content cannot reference: getting the rider off at the pump, noticing when the refill
// has put him back on the bike, and marking the mission's task done.
class MissionSceneSteps : public engine::Behaviour {
public:
    // Where the bike stands while the rider is on foot (the content's parked bike).
    engine::Ref<engine::Transform> bikeSpot;
    // Fired once, when the bike is back in play after GetOffAtBikeSpot.
    engine::EventList riderBack;

    // The hidden bike, with the look-alike and the rider riding along, is put on the spot and the
    // rider gets off there; the bike's HUD stays up without its riding controls.
    void GetOffAtBikeSpot();
    void SetGoalComplete();

private:
    engine::Routine waitForTheRider();

public:
    BOOST_DESCRIBE_CLASS(MissionSceneSteps, (engine::Behaviour), (bikeSpot, riderBack, GetOffAtBikeSpot, SetGoalComplete),
                         (), ())
};

}  // namespace game
