/*
 * Scales the turn by frame time; a longer diraction turns faster.
 */
#include "game/scenery/Rotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotation::update() { transform().rotate(diraction * (engine::Time::deltaTime() * speed)); }

}  // namespace game
