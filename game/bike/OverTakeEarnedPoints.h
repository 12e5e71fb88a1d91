#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/bike/BikeControl.h"

#include <boost/describe/class.hpp>

namespace game {

// XP for riding close past traffic: a short ray from a marker on each side of the rider finds a
// vehicle alongside, and the first step it does so at speed 40 or more pays once, more the
// faster the bike goes. A vehicle heading the bike's way is an overtake, one heading the other
// way a survived near miss.
class OverTakeEarnedPoints : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> myBike;
    engine::Ref<engine::Transform> leftOverTake;
    engine::Ref<engine::Transform> rightOverTake;
    // Layers the rays pass through.
    int layerMask = 0;
    bool isTrafficDetectLeftSide = false;
    bool isTrafficDetectRightSide = false;
    engine::Ref<BikeControl> BikeScript;

    void start() override;
    void fixedUpdate() override;

    void LeftOverTakeEarnedPoints(int xpAmount);
    void RightOverTakeEarnedPoints(int xpAmount);
    void LeftSurvivedEarnedPoints(int xpAmount);
    void RightSurvivedEarnedPoints(int xpAmount);
    void WrongOverTakeMinusPoints(int xpAmount);

    BOOST_DESCRIBE_CLASS(OverTakeEarnedPoints, (engine::Behaviour),
                         (myBike, leftOverTake, rightOverTake, layerMask, isTrafficDetectLeftSide,
                          isTrafficDetectRightSide, BikeScript, LeftOverTakeEarnedPoints, RightOverTakeEarnedPoints,
                          LeftSurvivedEarnedPoints, RightSurvivedEarnedPoints, WrongOverTakeMinusPoints),
                         (), ())

private:
    // Casts one side's ray and scores a new pass on it; `latch` is that side's detect flag.
    void checkSide(const engine::Ref<engine::Transform>& marker, bool& latch, bool left);
};

}  // namespace game
