#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// Take the passenger, seated behind the rider from the start, to the housing colony: the drop-off
// cut-scene plays on a dummy bike for 6.5 seconds and the player rides on alone to the goal.
class Level5_HousingColony : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;
    engine::Ref<engine::GameObject> dummyBike;
    engine::Ref<engine::GameObject> dropOffCutScene;
    // The passenger's figure in the content's cut-scene.
    engine::Ref<engine::GameObject> ManStranger;
    std::vector<engine::Ref<engine::GameObject>> arrowForDroppingStrangerDirection;

    void start() override;

    void DropStrangerMan();
    void StrangerManDropOff();

private:
    engine::Ref<engine::GameObject> strangerMan;
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::Transform> strangerManPosition;
    engine::Ref<engine::GameObject> bikeControlCanvas;
    engine::Ref<engine::GameObject> bikeCamera;

public:
    BOOST_DESCRIBE_CLASS(Level5_HousingColony, (engine::Behaviour),
                         (bikePosition, dummyBike, dropOffCutScene, ManStranger, arrowForDroppingStrangerDirection,
                          DropStrangerMan, StrangerManDropOff),
                         (), ())
};

}  // namespace game
