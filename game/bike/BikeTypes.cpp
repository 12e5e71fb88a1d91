/*
 * Enters the bike code's component types in the engine's type registry, one KS_REGISTER line per
 * type. The macro needs the full class, so a new component takes both an include and a line in the
 * function. After the types, one numeric field also gets a limit, recorded in a separate
 * singleton.
 */
#include "game/bike/BikeTypes.h"

#include "engine/content/FieldLimits.h"
#include "engine/content/Reflect.h"
#include "game/bike/AutoManualController.h"
#include "game/bike/BikeAutopilot.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/AutoCruise.h"
#include "game/bike/BikeDesktopControls.h"
#include "game/bike/BikeDrowningInWater.h"
#include "game/bike/BikeHandler.h"
#include "game/bike/BikeManager.h"
#include "game/bike/BikeServicePoint.h"
#include "game/bike/DriverIk.h"
#include "game/bike/EngineOil.h"
#include "game/bike/EngineOilManager.h"
#include "game/bike/FuelSystem.h"
#include "game/bike/GetOffBikeControl.h"
#include "game/bike/GyroManager.h"
#include "game/bike/OverTakeEarnedPoints.h"
#include "game/bike/PoliceLight.h"
#include "game/bike/Skidmarks.h"
#include "game/bike/WheelSkidmarks.h"
#include "game/bike/WrongDirMechanism.h"
#include "game/bike/WrongTurn.h"

namespace game {

void registerBikeTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, AutoManualController);
    KS_REGISTER(r, BikeAnimation);
    KS_REGISTER(r, BikeAutopilot);
    KS_REGISTER(r, BikeCamera);
    KS_REGISTER(r, BikeControl);
    KS_REGISTER(r, BikeDesktopControls);
    KS_REGISTER(r, AutoCruise);
    KS_REGISTER(r, BikeDrowningInWater);
    KS_REGISTER(r, BikeHandler);
    KS_REGISTER(r, BikeManager);
    KS_REGISTER(r, BikeServicePoint);
    KS_REGISTER(r, DriverIk);
    KS_REGISTER(r, EngineOil);
    KS_REGISTER(r, EngineOilManager);
    KS_REGISTER(r, FuelSystem);
    KS_REGISTER(r, GetOffBikeControl);
    KS_REGISTER(r, GyroManager);
    KS_REGISTER(r, OverTakeEarnedPoints);
    KS_REGISTER(r, PoliceLight);
    KS_REGISTER(r, Skidmarks);
    KS_REGISTER(r, WheelSkidmarks);
    KS_REGISTER(r, WrongDirMechanism);
    KS_REGISTER(r, WrongTurn);
    // Skidmarks::awake allocates one markSection per mark, so this bound of 0 to 100000 keeps a
    // mistyped value from asking for a huge buffer. Zero is acceptable because awake raises it to
    // one slot. Class and field are named by strings, so a rename there must be repeated here.
    engine::FieldLimits::instance().add("Skidmarks", "maxMarks", {0.0, 1e5});
}

}  // namespace game
