#pragma once
#include "app/AutoplayErrand.h"

#include <set>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

// A hurdle mission lost at its third hurdle: the rider rides the route and swerves into each
// hurdle that comes up just ahead beside his lane, then back onto the route, until the third
// hurdle hit ends the ride.
class HurdleErrand : public AutoplayErrand {
public:
    Step step(AutoplayHands& hands) override;

    // Speedometer units at a hurdle.
    static constexpr float rammingSpeed = 25.0f;

private:
    Step ram(AutoplayHands& hands);
    void backOnTheRoute(AutoplayHands& hands);
    void gather();

    bool gathered_ = false;
    std::vector<engine::Ref<engine::GameObject>> hurdles_;
    engine::Ref<engine::GameObject> target_;
    std::set<const engine::GameObject*> tried_;
    int hitsBefore_ = 0;
};

}  // namespace app
