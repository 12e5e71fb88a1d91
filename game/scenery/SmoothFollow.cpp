/*
 * Moves and turns the object part of the way to its target each frame; refPos is the damping state
 * that must survive between frames.
 */
#include "game/scenery/SmoothFollow.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vec.h"

namespace game {

void SmoothFollow::update() {
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();
    self.setPosition(engine::Vec::smoothDamp(self.position(), target->position(), refPos, movementTime, dt));
    self.setRotation(engine::Rotation::slerp(self.rotation(), target->rotation(), rotationSpeed * dt));
}

}  // namespace game
