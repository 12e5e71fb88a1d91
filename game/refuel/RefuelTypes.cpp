/*
 * Enters the seven concrete refuelling behaviours into the engine's single type registry.
 */
#include "game/refuel/RefuelTypes.h"

#include "engine/content/Reflect.h"
#include "game/refuel/FuelCorkInteraction.h"
#include "game/refuel/GasPumpScript.h"
#include "game/refuel/GasolineFuelingAtGasStation.h"
#include "game/refuel/GasolineReFuelingAtGasStation.h"
#include "game/refuel/GlowingMaterial_Setting.h"
#include "game/refuel/LidNoselGasStart.h"
#include "game/refuel/RefuelingManager.h"

namespace game {

// PumpArrivalVolume has no entry because it is abstract; its two subclasses stand for it. A new
// behaviour in this folder needs its own line here to be registered.
void registerRefuelTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, RefuelingManager);
    KS_REGISTER(r, GasPumpScript);
    KS_REGISTER(r, GlowingMaterial_Setting);
    KS_REGISTER(r, FuelCorkInteraction);
    KS_REGISTER(r, LidNoselGasStart);
    KS_REGISTER(r, GasolineFuelingAtGasStation);
    KS_REGISTER(r, GasolineReFuelingAtGasStation);
}

}  // namespace game
