/*
 * Scales the turn by frame time, so frame rate barely matters.
 */
#include "game/scenery/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotator::update() { transform().rotate({0.0f, 0.0f, RotationSpeed * engine::Time::deltaTime()}); }

}  // namespace game
