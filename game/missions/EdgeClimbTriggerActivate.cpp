/*
 * Enables the referenced collider on every entry, whoever enters; with no reference set it logs an
 * error and changes nothing.
 */
#include "game/missions/EdgeClimbTriggerActivate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider&) {
    if (!triggerToActivate) {
        engine::logError("EdgeClimbTriggerActivate at {}: triggerToActivate is not set, nothing is armed",
                         gameObject().path());
        return;
    }
    triggerToActivate->setEnabled(true);
}

}  // namespace game
