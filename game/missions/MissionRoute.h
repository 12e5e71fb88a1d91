#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace game {

class WrongDirMechanism;

// The way a mission is meant to be ridden: its corners and junctions in order, the last one the
// goal. The bike's wrong-way warning always aims at the next of them, and moves on as the bike
// passes each, so following the roads round a corner never reads as riding the wrong way.
class MissionRoute : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> waypoints;
    // A waypoint counts as passed within this many metres.
    float reachRadius = 25.0f;

    void start() override;
    void fixedUpdate() override;

    // Index of the waypoint the bike is heading for; the last one once the bike is on its way to the goal.
    int currentWaypoint() const { return current_; }

private:
    engine::Ref<engine::GameObject> bike() const;
    // The waypoint to aim at once the bike stands at `bikeAt`.
    int nextAfterReached(glm::vec3 bikeAt) const;
    // The warning aims at the current waypoint, counting from where the bike is now.
    void aim(const engine::GameObject& playerBike);

    int current_ = 0;

public:
    BOOST_DESCRIBE_CLASS(MissionRoute, (engine::Behaviour), (waypoints, reachRadius, currentWaypoint), (), ())
};

}  // namespace game
