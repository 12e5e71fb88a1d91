/*
 * Enters the five service components in the engine's type registry. A new component in this folder
 * needs its own line here before content can refer to it by class name.
 */
#include "game/services/ServicesTypes.h"

#include "engine/content/Reflect.h"
#include "game/services/AdManager.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/services/AndroidReviewManager.h"
#include "game/services/FireBaseEventManager.h"
#include "game/services/FirebaseInitilize.h"

namespace game {

void registerServicesTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, FireBaseEventManager);
    KS_REGISTER(r, FirebaseInitilize);
    KS_REGISTER(r, AdsRespnseHandle);
    KS_REGISTER(r, AdManager);
    KS_REGISTER(r, AndroidReviewManager);
}

}  // namespace game
