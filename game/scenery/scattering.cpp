/*
 * Adds a single force of forceValue along the object's forward direction at start; without a rigid
 * body it logs an error and stops.
 */
#include "game/scenery/scattering.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void scattering::start() {
    auto body = getComponent<engine::Rigidbody>();
    if (!body) {
        engine::logError("scattering at {}: no rigid body to push", describe());
        return;
    }
    body->addForce(transform().forward() * static_cast<float>(forceValue));
}

}  // namespace game
