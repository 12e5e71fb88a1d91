#include "game/onfoot/AnimalAI.h"

#include "engine/core/GameObject.h"

namespace game {

// Children may still be activating at this point, so inactive ones are searched too.
void AnimalAI::onEnable() { _anim = getComponentInChildren<engine::Animator>(true); }

}  // namespace game
