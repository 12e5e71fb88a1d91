/*
 * Switches on the scene's headlight once, at start, and logs an error instead when the reference
 * manager or its headlight is missing.
 */
#include "game/missions/NightRide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ReferenceManager.h"

namespace game {

void NightRide::start() {
    auto references = ReferenceManager::Instance();
    if (!references || !references->headLight) {
        engine::logError("NightRide at {}: the scene has no headlight (ReferenceManager.headLight), the bike rides dark",
                         gameObject().path());
        return;
    }
    // Nothing here switches it off again.
    references->headLight->setActive(true);
}

}  // namespace game
