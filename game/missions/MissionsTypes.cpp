/*
 * Enters the mission component classes in the engine's one shared type registry, so that mission
 * content can name them. The function holds no state of its own and only runs down the list, one
 * registration for each mission header included above. A class left out of the list stays unknown
 * to content, even though it compiles and links.
 */
#include "game/missions/MissionsTypes.h"

#include "engine/content/Reflect.h"
#include "game/missions/CheckPlayerReachedForHuntingAnAnimal.h"
#include "game/missions/EdgeClimbTriggerActivate.h"
#include "game/missions/BuildCampCheckPoint.h"
#include "game/missions/CheckPlayerReachedToDrinkWater.h"
#include "game/missions/CheckPlayerReachedToDropStranger.h"
#include "game/missions/CheckPlayerReachedToPickStranger.h"
#include "game/missions/Level11_DrinkingAWater.h"
#include "game/missions/Level4_BusStop.h"
#include "game/missions/Level5_HousingColony.h"
#include "game/missions/Level8_Camping.h"
#include "game/missions/Level9_Hurdles.h"
#include "game/missions/HurdlesGeneration.h"
#include "game/missions/PatchHurdles.h"
#include "game/missions/EngineOilFilling.h"
#include "game/missions/Level10_Hunting.h"
#include "game/missions/Level1_Start.h"
#include "game/missions/Level2_GasStation.h"
#include "game/missions/Level3_OilShop.h"
#include "game/missions/Level6_Driving.h"
#include "game/missions/Level7_GasRefilling.h"
#include "game/missions/MissionRoute.h"
#include "game/missions/NightRide.h"
#include "game/missions/MissionSceneSteps.h"
#include "game/missions/RoutePointer.h"
#include "game/missions/TriggerEventsExtended.h"
#include "game/missions/TrrigerEvents.h"
#include "game/missions/levelGoalComplete.h"

namespace game {

// Has to run before content that uses these classes is loaded. MissionVolume is not in the list:
// its reached() is pure virtual, so it cannot be created itself and only classes that implement
// that step can be.
void registerMissionTypes() {
    auto& r = engine::TypeRegistry::instance();
    // Content refers to these classes by name, so the odd spellings and the lower-case initial
    // here are part of the content's format; renaming a class means changing the content with it.
    KS_REGISTER(r, levelGoalComplete);
    KS_REGISTER(r, RoutePointer);
    KS_REGISTER(r, TrrigerEvents);
    KS_REGISTER(r, TriggerEventsExtended);
    KS_REGISTER(r, EdgeClimbTriggerActivate);
    KS_REGISTER(r, MissionRoute);
    KS_REGISTER(r, Level1_Start);
    KS_REGISTER(r, Level6_Driving);
    KS_REGISTER(r, Level4_BusStop);
    KS_REGISTER(r, Level5_HousingColony);
    KS_REGISTER(r, Level8_Camping);
    KS_REGISTER(r, Level9_Hurdles);
    KS_REGISTER(r, Level11_DrinkingAWater);
    KS_REGISTER(r, CheckPlayerReachedToPickStranger);
    KS_REGISTER(r, CheckPlayerReachedToDropStranger);
    KS_REGISTER(r, CheckPlayerReachedToDrinkWater);
    KS_REGISTER(r, BuildCampCheckPoint);
    KS_REGISTER(r, HurdlesGeneration);
    // PatchHurdles holds only data and has no behaviour, yet it needs its entry like the others
    // for content to carry it.
    KS_REGISTER(r, PatchHurdles);
    KS_REGISTER(r, NightRide);
    KS_REGISTER(r, Level2_GasStation);
    KS_REGISTER(r, Level3_OilShop);
    KS_REGISTER(r, Level7_GasRefilling);
    KS_REGISTER(r, EngineOilFilling);
    KS_REGISTER(r, MissionSceneSteps);
    KS_REGISTER(r, Level10_Hunting);
    KS_REGISTER(r, CheckPlayerReachedForHuntingAnAnimal);
}

}  // namespace game
