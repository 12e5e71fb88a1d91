#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// Ride to the oil shop, headlight on and the engine low on oil, and change the oil. The oil-shop
// volume sets the task done and swaps the bike for the parked one and the oil cut-scene; the
// player pours with the press-to-fill control, and the full bar hands the bike back.
class Level3_OilShop : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikePosition;
    engine::Ref<engine::GameObject> engineOilCutScene;
    engine::Ref<engine::GameObject> dummyBike;
    engine::Ref<engine::GameObject> riderMan;
    // Element 0 points to the shop, element 1 on from it.
    std::vector<engine::Ref<engine::GameObject>> arrowsForEngineOilChangeDirection;

    void start() override;

    void engineOilChange();
    void tapTofillEngineOil();
    void riderManFun();
    void OilChangeComplete();

private:
    engine::Ref<engine::GameObject> bikeCamera;
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> bikeControlCanvas;

public:
    BOOST_DESCRIBE_CLASS(Level3_OilShop, (engine::Behaviour),
                         (bikePosition, engineOilCutScene, dummyBike, riderMan, arrowsForEngineOilChangeDirection,
                          engineOilChange, tapTofillEngineOil, riderManFun, OilChangeComplete),
                         (), ())
};

}  // namespace game
