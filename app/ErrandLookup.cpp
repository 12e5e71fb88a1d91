/*
 * Searches the live scene on each call and keeps no state, so the answers hold for that moment
 * only. A search that finds nothing gives back an empty reference or list.
 */
#include "app/ErrandLookup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "game/missions/MissionRoute.h"

#include <glm/geometric.hpp>

namespace app {

engine::Ref<engine::GameObject> ErrandLookup::holdControlCalling(engine::GameObject& root, const std::string& component,
                                                                 const std::string& method) {
    for (const auto& trigger : root.getComponentsInChildren<engine::EventTrigger>()) {
        for (const auto& entry : trigger->triggers) {
            // A control that makes the same call only on another event, such as a release, does
            // not match.
            if (entry.eventID != engine::EventTriggerType::PointerDown) continue;
            for (const auto& call : entry.callback.entries)
                if (call.component == component && call.method == method) return trigger->gameObjectRef();
        }
    }
    return {};
}

std::vector<engine::Ref<engine::Transform>> ErrandLookup::waypointsAfter(const engine::Transform& stop) {
    auto route = engine::GameObject::findObjectOfType<game::MissionRoute>();
    if (!route || route->waypoints.empty()) return {};
    const auto& points = route->waypoints;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!points[i] || !points[nearest]) continue;
        // Only a strictly shorter distance moves the choice, so of two equally near waypoints the
        // earlier is kept.
        if (glm::distance(points[i]->position(), stop.position()) < glm::distance(points[nearest]->position(), stop.position()))
            nearest = i;
    }
    // The nearest waypoint is itself left out: of six points with the nearest at index 3, those at
    // 4 and 5 come back.
    return {points.begin() + static_cast<std::ptrdiff_t>(nearest) + 1, points.end()};
}

bool ErrandLookup::shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace app
