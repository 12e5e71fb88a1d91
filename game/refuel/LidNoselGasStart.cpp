#include "game/refuel/LidNoselGasStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/bike/BikeHandler.h"
#include "game/core/ReferenceManager.h"

namespace game {

void LidNoselGasStart::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("handel")) return;
    engine::logDebug("Nosel & Lid");
    auto refs = ReferenceManager::Instance();
    // The rideable bike is put away while the rider is on foot, so it is called directly.
    auto handler = refs && refs->playerBike ? refs->playerBike->getComponent<BikeHandler>() : engine::Ref<BikeHandler>{};
    if (!handler) {
        engine::logError("LidNoselGasStart at {}: the player bike has no BikeHandler, the refill does not start",
                         gameObject().path());
        return;
    }
    handler->GasolineFillingStart();
}

}  // namespace game
