#pragma once
#include "engine/core/Ref.h"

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
    // The bike's speedometer reading.
    float speed() const;
    // The autopilot stops, and throttle and steering go back to rest.
    void letGo();
    // The autopilot rides on along the route from where the bike is.
    void resume();
    // The autopilot plans anew from where the bike is through `waypoints` (after a stop off the road).
    void rideOn(std::vector<engine::Ref<engine::Transform>> waypoints);

private:
    engine::Ref<game::BikeAutopilot> pilot_;
    engine::Ref<game::BikeControl> bike_;
    engine::Ref<game::BikeCamera> camera_;
};

}  // namespace app
