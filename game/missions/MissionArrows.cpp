/*
 * Switches one arrow of a list by index; an index past the end and an empty slot are both logged
 * with the owner's path instead of being dereferenced.
 */
#include "game/missions/MissionArrows.h"

#include "engine/core/Log.h"

namespace game {

void MissionArrows::set(const std::vector<engine::Ref<engine::GameObject>>& arrows, std::size_t index, bool active,
                        const engine::Component& owner) {
    if (index < arrows.size() && arrows[index]) {
        arrows[index]->setActive(active);
        return;
    }
    engine::logError("Mission at {}: the content has no arrow {} to switch {}", owner.gameObject().path(), index,
                     active ? "on" : "off");
}

}  // namespace game
