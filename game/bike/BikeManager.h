#pragma once
#include "game/core/ReferenceManager.h"
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

namespace game {

// Swaps the rider between the bike and his feet. Getting on hides the on-foot player, his HUD and
// the parked look-alike (both ride along under the bike) and shows the ridden bike, its camera and
// its controls; getting off does the reverse and leaves the look-alike where the bike stopped.
class BikeManager : public Singleton<BikeManager> {
public:
    engine::Ref<engine::GameObject> dummyBike;
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> CrossHair;
    engine::Ref<engine::GameObject> Hitmarker;
    engine::Ref<engine::GameObject> fuelCam;
    engine::Ref<engine::GameObject> canObj;
    engine::Ref<engine::GameObject> pump;

    void start() override;

    void GetIntoTheBike();
    void GetOutofBike();
    void startFueling();

private:
    void startRiding();
    void rideAlong(const engine::Ref<engine::GameObject>& object);
    void standAlone(const engine::Ref<engine::GameObject>& object);
    void standUpright(const ReferenceManager& refs);
    void riding(bool onTheBike);

    engine::Ref<ReferenceManager> _referanceManager;

public:
    BOOST_DESCRIBE_CLASS(BikeManager, (Singleton<BikeManager>),
                         (dummyBike, playerBike, CrossHair, Hitmarker, fuelCam, canObj, pump, GetIntoTheBike,
                          GetOutofBike, startFueling),
                         (), ())
};

}  // namespace game
