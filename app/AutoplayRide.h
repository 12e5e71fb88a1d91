#pragma once
#include "engine/core/Ref.h"
#include "kits/traffic/RouteFollower.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {
class BikeAutopilot;
class BikeCamera;
class BikeControl;
}

namespace app {

// The demo's rider: the autopilot on the player's bike, riding the mission's route through the
// bike camera's control entry points, as the on-screen pedals and the steering would.
class AutoplayRide {
public:
    // Puts the autopilot on the bike with the route's waypoints. Empty when it rides; otherwise why not.
    std::string begin();
    float distanceToGoal() const;
    // The autopilot (or the line ridden off the lanes) has reached its last point.
    bool arrived() const;
    // The bike's speedometer reading.
    float speed() const;
    // The autopilot stops, and throttle and steering go back to rest.
    void letGo();
    // The autopilot rides on along the route from where the bike is; off the lanes, the line is
    // ridden on (call it every frame).
    void resume();
    // The autopilot plans anew from where the bike is through `waypoints` (after a stop off the road).
    void rideOn(std::vector<engine::Ref<engine::Transform>> waypoints);
    // The rider leaves the lanes and rides `points` as they lie, at `speed` (speedometer units),
    // minding nothing in the way: into the lake, at a hurdle.
    void rideLine(std::vector<glm::vec3> points, float speed);
    // Turns the bike round on the road, across onto the other lane, then rides on through `waypoints`.
    void turnRoundThen(std::vector<engine::Ref<engine::Transform>> waypoints);
    // How many ways the rider has been given; a new one starts the count of progress afresh.
    int plans() const { return plans_; }
    const engine::Ref<game::BikeControl>& bike() const { return bike_; }

private:
    void steerLine();

    engine::Ref<game::BikeAutopilot> pilot_;
    engine::Ref<game::BikeControl> bike_;
    engine::Ref<game::BikeCamera> camera_;
    kits::traffic::RouteFollower line_;
    bool onLine_ = false;
    std::vector<engine::Ref<engine::Transform>> afterTurn_;
    int plans_ = 0;
};

}  // namespace app
