#pragma once
#include "engine/core/GameObject.h"

#include <cstddef>
#include <vector>

namespace game {

// The direction arrows of a mission content: the one to the task goes off when the task starts,
// the ones onward come on when it ends. An arrow the content does not have is reported, naming
// the script's object, and the mission goes on without it.
class MissionArrows {
public:
    static void set(const std::vector<engine::Ref<engine::GameObject>>& arrows, std::size_t index, bool active,
                    const engine::Component& owner);
};

}  // namespace game
