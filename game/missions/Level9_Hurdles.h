#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// Carry the packed camp on the bike over the hurdle course and set it up at the camp site: the
// camp site's volume hands over to the build cut-scene, the player holds the build control, and 2
// seconds after the camp stands the bike comes back for the ride to the goal.
class Level9_Hurdles : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;
    // The packed camp riding on the bike.
    engine::Ref<engine::GameObject> camp1;
    // The camp at the camp site.
    engine::Ref<engine::GameObject> camp2;
    engine::Ref<engine::GameObject> dummyBike;
    engine::Ref<engine::GameObject> buildCampCutScene;
    std::vector<engine::Ref<engine::GameObject>> arrowsForBuildCampDirection;

    void start() override;

    void BuildCamp();
    void tapToBuildCamp();
    void BuildCampComplete();

private:
    void packCampOnBike();

    bool tapped_ = false;

    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> bikeCamera;
    engine::Ref<engine::GameObject> bikeControlCanvas;
    engine::Ref<engine::GameObject> campControlCanvas;

public:
    BOOST_DESCRIBE_CLASS(Level9_Hurdles, (engine::Behaviour),
                         (bikePosition, camp1, camp2, dummyBike, buildCampCutScene, arrowsForBuildCampDirection, BuildCamp,
                          tapToBuildCamp, BuildCampComplete),
                         (), ())
};

}  // namespace game
