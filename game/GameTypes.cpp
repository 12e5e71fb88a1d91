/*
 * Gathers the type registration of the engine, the kits and the game's folders into one call. The
 * engine's types go first, then each group through a register function of its own, so a new class
 * in an existing folder is added in that folder's function and this list stays as it is.
 */
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/bike/BikeTypes.h"
#include "game/core/CoreTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/shop/ShopTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/missions/MissionsTypes.h"
#include "game/onfoot/OnfootTypes.h"
#include "game/refuel/RefuelTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/services/ServicesTypes.h"
#include "kits/ads/AdsTypes.h"
#include "kits/fps/FpsTypes.h"
#include "kits/traffic/TrafficTypes.h"

namespace game {

void registerGameTypes() {
    engine::registerEngineTypes();
    registerCoreTypes();
    // The kits' functions live in namespaces of their own, hence the qualified names.
    kits::ads::registerAdsTypes();
    registerServicesTypes();
    registerGameAudioTypes();
    registerEconomyTypes();
    registerFrontendTypes();
    registerGameplayTypes();
    kits::fps::registerFpsTypes();
    kits::traffic::registerTrafficTypes();
    registerOnfootTypes();
    registerShopTypes();
    registerBikeTypes();
    registerMissionTypes();
    registerRefuelTypes();
    registerSceneryTypes();
}

}  // namespace game
