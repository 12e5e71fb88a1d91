/*
 * Enters the on-foot behaviours, from animals and doors to pickups, camp items and the autopilot,
 * in the engine's shared type registry through one function.
 */
#include "game/onfoot/OnfootTypes.h"

#include "engine/content/Reflect.h"
#include "game/onfoot/ActionReceiver.h"
#include "game/onfoot/AnimalAI.h"
#include "game/onfoot/AnimalDamageGive.h"
#include "game/onfoot/BarrierHandler.h"
#include "game/onfoot/BasicCheractor.h"
#include "game/onfoot/BuildCampManager.h"
#include "game/onfoot/CampBehaviour.h"
#include "game/onfoot/CampPickable.h"
#include "game/onfoot/BloodReactivator.h"
#include "game/onfoot/Destroyable.h"
#include "game/onfoot/DoorOpen.h"
#include "game/onfoot/OnFootAutopilot.h"
#include "game/onfoot/PatchObjects.h"
#include "game/onfoot/Pickable.h"
#include "game/onfoot/PickupObjectBehaviour.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsUse.h"
#include "kits/fps/FpsWeapons.h"

namespace game {

// A behaviour added to this folder needs its own line here to be registered by this function.
// OnFootAutopilot.h only forward-declares the kit classes its described members refer to, so the
// kit headers included above supply their full definitions.
void registerOnfootTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, BasicCheractor);
    KS_REGISTER(r, AnimalAI);
    KS_REGISTER(r, AnimalDamageGive);
    KS_REGISTER(r, PatchObjects);
    KS_REGISTER(r, BloodReactivator);
    KS_REGISTER(r, Destroyable);
    KS_REGISTER(r, ActionReceiver);
    KS_REGISTER(r, BarrierHandler);
    KS_REGISTER(r, DoorOpen);
    KS_REGISTER(r, Pickable);
    KS_REGISTER(r, PickupObjectBehaviour);
    KS_REGISTER(r, OnFootAutopilot);
    KS_REGISTER(r, BuildCampManager);
    KS_REGISTER(r, CampPickable);
    KS_REGISTER(r, CampBehaviour);
}

}  // namespace game
