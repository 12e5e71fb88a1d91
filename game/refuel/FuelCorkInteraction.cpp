/*
 * Eases a fuel cork lid towards its open or closed yaw each frame, following isOpenfuelCork.
 */
#include "game/refuel/FuelCorkInteraction.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"

namespace game {

void FuelCorkInteraction::onEnable() { _currentRot = transform().localEulerAngles(); }

void FuelCorkInteraction::update() {
    if (!corkObj) return;
    const float yaw = isOpenfuelCork ? crokFinalOpenPos : crokFinalClosePos;
    const glm::quat target = engine::Rotation::euler(_currentRot.x, yaw, _currentRot.z);
    engine::Transform& lid = corkObj->transform();
    // Each frame covers a share of the angle left, so the lid slows as it nears the target: speed
    // 5 at 0.02 s turns it 10%.
    lid.setLocalRotation(engine::Rotation::slerp(lid.localRotation(), target, engine::Time::deltaTime() * speed));
}

void FuelCorkInteraction::PickUpItem() { engine::logDebug("FuelCorkInteraction at {}: the cork lid was used", gameObject().path()); }

}  // namespace game
