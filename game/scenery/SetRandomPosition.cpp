/*
 * Picks a random entry each time the object is enabled, then either shows that mark alone or takes
 * over its position and rotation. An empty list or a missing mark leaves the object where it is.
 */
#include "game/scenery/SetRandomPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void SetRandomPosition::onEnable() {
    if (randomPositions.empty()) {
        engine::logError("SetRandomPosition at {}: no positions to choose from", describe());
        return;
    }
    // Passing the size as the upper bound relies on range excluding it: three marks give 0, 1 or
    // 2.
    const auto picked = static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(randomPositions.size())));
    if (isRandomActive) {
        showOnly(picked);
        return;
    }
    const engine::Ref<engine::Transform>& mark = randomPositions[picked];
    if (!mark) {
        engine::logError("SetRandomPosition at {}: position {} is missing, the object stays where it is", describe(),
                         picked);
        return;
    }
    transform().setPositionAndRotation(mark->position(), mark->rotation());
}

void SetRandomPosition::showOnly(std::size_t picked) {
    // Hiding them all first also clears the previous pick.
    for (const auto& mark : randomPositions)
        if (mark) mark->gameObject().setActive(false);
    if (const auto& mark = randomPositions[picked]) mark->gameObject().setActive(true);
}

}  // namespace game
