#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/bike/BikeControl.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/LevelManager.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

namespace game {

class PickupObjectBehaviour;

// On the bike objects: what the on-foot player can do with the bike. Using the parked bike gets
// him on it; servicing fills the tank at the pump (the meter game) or from a carried can, and the
// engine from a carried oil can while the oil button is held, with the HUD's bars catching up.
class BikeHandler : public engine::Behaviour {
public:
    // The tank cap: open at (0, -90, 0), closed at (0, 0, 0).
    engine::Ref<engine::GameObject> fuelCork;
    bool atRefuelingPoint = false;
    bool isRefueled = false;
    // The nozzle's socket; its child 1 is the fuel pouring from a can.
    engine::Ref<engine::Transform> gasPumpPosition;
    engine::Ref<engine::GameObject> fuelCorkCam;
    // Its child 0 is the close-up view of the oil filler.
    engine::Ref<engine::GameObject> engineRefillCam;
    engine::Ref<engine::GameObject> engineOilCork;
    // The pump whose nozzle the player holds; the pump sets and clears it, and its `grabbed`
    // field says whether the nozzle is in his hand.
    engine::Ref<engine::GameObject> _currentGasPump;
    engine::Ref<BikeControl> playerBike;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<ReferenceManager> _referenceManager;
    engine::Ref<UIManager> _uiManager;
    engine::Ref<engine::GameObject> oilParticles;
    // Culling masks of the tank close-up camera with the nozzle in hand and without it.
    int fuelCamDefultlayer = -1;
    int fuelCamWithoutGunlayer = -1;
    // The fill fraction (0 to 1) the running fill bar heads for.
    float fillAmount = 0.0f;
    engine::Ref<engine::Image> EngineOilfillBarImage;

    // Carried models under ReferenceManager.PickUpObjects.
    static constexpr int engineOilCan = 0;
    static constexpr int gasolineCan = 1;
    // Oil units in one litre of a can.
    static constexpr float oilPerCanLitre = 12.5f;
    // What a can keeps is counted back at this many oil units a litre.
    static constexpr float oilLeftPerCanLitre = 50.0f;

    void onEnable() override;
    void fixedUpdate() override;

    void GetIntoTheBike();
    void GasolineFillingStart();
    void FuelingStart();
    void GasolineFilling(int _index);
    void FillingEngineOil();
    void EngineOilFilling(int _index);

    // Fuel units the player can take at the pump: what the tank misses, or as many whole units as
    // his cash buys when that is less; nothing when the tank is full or cash does not pass the price.
    static std::optional<float> affordableFuel(float capacity, float current, int cash, int price);

    engine::Routine FuelFillBar(engine::Ref<engine::Image> bar);
    engine::Routine OilFillBar(engine::Ref<engine::Image> bar);

    BOOST_DESCRIBE_CLASS(BikeHandler, (engine::Behaviour),
                         (fuelCork, atRefuelingPoint, isRefueled, gasPumpPosition, fuelCorkCam, engineRefillCam,
                          engineOilCork, _currentGasPump, playerBike, _levelManager, _referenceManager, _uiManager,
                          oilParticles, fuelCamDefultlayer, fuelCamWithoutGunlayer, fillAmount, EngineOilfillBarImage,
                          GetIntoTheBike, GasolineFillingStart, FuelingStart, GasolineFilling, FillingEngineOil,
                          EngineOilFilling),
                         (), ())

private:
    std::optional<float> fuelToOrder() const;
    bool nozzleInHand() const;
    void orderAtThePump(bool putTheNozzleIn = false);
    void pourOil(PickupObjectBehaviour& can, bool showPanel);
    engine::Ref<PickupObjectBehaviour> carriedCan(int index) const;
    void openCork(bool open);
    void onFoot(bool visible);
    void getOnAfterService();

    // Can indices already reported missing: the oil button asks for its can every physics step.
    mutable std::vector<int> reportedCans_;
};

}  // namespace game
