#pragma once
#include "engine/ui/Image.h"
#include "game/bike/BikeControl.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/LevelManager.h"

#include <boost/describe/class.hpp>

namespace game {

// On the bike objects: what the on-foot player can do with the bike. Using the parked bike gets
// him on it; the servicing (fuel and oil) works on the caps, cameras and bars below.
class BikeHandler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> fuelCork;
    bool atRefuelingPoint = false;
    bool isRefueled = false;
    engine::Ref<engine::Transform> gasPumpPosition;
    engine::Ref<engine::GameObject> fuelCorkCam;
    engine::Ref<engine::GameObject> engineRefillCam;
    engine::Ref<engine::GameObject> engineOilCork;
    engine::Ref<BikeControl> playerBike;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<ReferenceManager> _referenceManager;
    engine::Ref<UIManager> _uiManager;
    engine::Ref<engine::GameObject> oilParticles;
    int fuelCamDefultlayer = -1;
    int fuelCamWithoutGunlayer = -1;
    // The fill fraction (0 to 1) the running fill bar heads for.
    float fillAmount = 0.0f;
    engine::Ref<engine::Image> EngineOilfillBarImage;
    // The pump whose nozzle the player holds (its object), set and cleared by the pump.
    engine::Ref<engine::GameObject> _currentGasPump;

    void onEnable() override;

    void GetIntoTheBike();
    void GasolineFillingStart();

    BOOST_DESCRIBE_CLASS(BikeHandler, (engine::Behaviour),
                         (fuelCork, atRefuelingPoint, isRefueled, gasPumpPosition, fuelCorkCam, engineRefillCam,
                          engineOilCork, playerBike, _levelManager, _referenceManager, _uiManager, oilParticles,
                          fuelCamDefultlayer, fuelCamWithoutGunlayer, fillAmount, EngineOilfillBarImage,
                          _currentGasPump, GetIntoTheBike, GasolineFillingStart),
                         (), ())
};

}  // namespace game
