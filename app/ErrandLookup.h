#pragma once
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}

namespace app {

// What the servicing errands look up in a mission: the controls they hold and the way on after a stop.
class ErrandLookup {
public:
    // The first active element under `root` whose pointer-down calls `method` of `component`: a
    // press-and-hold control, read by what it does, not by what it is called.
    static engine::Ref<engine::GameObject> holdControlCalling(engine::GameObject& root, const std::string& component,
                                                              const std::string& method);
    // The mission route's waypoints after the one nearest to `stop`: the way on from a stop.
    static std::vector<engine::Ref<engine::Transform>> waypointsAfter(const engine::Transform& stop);
    static bool shown(const engine::Ref<engine::GameObject>& object);
};

}  // namespace app
