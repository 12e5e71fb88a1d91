/*
 * Steers the bike's wrong-way warning along a list of waypoints. start aims it at the first one;
 * fixedUpdate then compares the bike's position with the waypoints still ahead and aims again when
 * the index moves on. current_ never goes back, as the search begins at it.
 */
#include "game/missions/MissionRoute.h"

#include "engine/core/Log.h"
#include "game/bike/WrongDirMechanism.h"
#include "game/core/ReferenceManager.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

void MissionRoute::start() {
    current_ = 0;
    if (waypoints.empty()) {
        engine::logError("MissionRoute at {}: no waypoints, the wrong-way warning keeps its destination",
                         gameObject().path());
        return;
    }
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (!waypoints[i])
            engine::logError("MissionRoute at {}: waypoint {} is not set, it is skipped", gameObject().path(), i);
    }
    if (auto playerBike = bike()) aim(*playerBike);
}

void MissionRoute::fixedUpdate() {
    if (waypoints.empty()) return;
    auto playerBike = bike();
    if (!playerBike) return;
    const int next = nextAfterReached(playerBike->transform().position());
    // Without this return, aim would overwrite dist with the present distance on every step.
    if (next == current_) return;
    current_ = next;
    aim(*playerBike);
}

// With five waypoints, all set, current_ at 1 and the bike 10 m from waypoint 3 only, the 25 m
// default radius gives min(3 + 1, 4) = 4. Reaching waypoint 4 gives min(5, 4) = 4, so the index
// stays on the goal.
int MissionRoute::nextAfterReached(glm::vec3 bikeAt) const {
    const int last = static_cast<int>(waypoints.size()) - 1;
    int next = current_;
    // The farthest waypoint within reach counts, so a rider who missed a corner is aimed on from
    // where he rejoined the route; an unset one counts as passed.
    for (int i = current_; i <= last; ++i) {
        const auto& point = waypoints[static_cast<std::size_t>(i)];
        const bool passed = !point || glm::distance(point->position(), bikeAt) <= reachRadius;
        if (passed) next = std::min(i + 1, last);
    }
    return next;
}

engine::Ref<engine::GameObject> MissionRoute::bike() const {
    auto references = ReferenceManager::Instance();
    return references ? references->playerBike : engine::Ref<engine::GameObject>();
}

// Needs a non-empty list, which both callers check first.
void MissionRoute::aim(const engine::GameObject& playerBike) {
    auto mechanism = playerBike.getComponent<WrongDirMechanism>();
    const auto& target = waypoints[static_cast<std::size_t>(current_)];
    if (!mechanism || !target) return;
    mechanism->destination = target;
    mechanism->dist = glm::distance(target->position(), playerBike.transform().position());
}

}  // namespace game
