/*
 * Looks the animator up once at start, then polls the key each frame; nothing here clears the flag
 * again.
 */
#include "game/scenery/AnimationStateController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace game {

void AnimationStateController::start() { animator = getComponent<engine::Animator>(); }

void AnimationStateController::update() {
    if (animator && engine::Input::getKey("w")) animator->setBool("isReached", true);
}

}  // namespace game
