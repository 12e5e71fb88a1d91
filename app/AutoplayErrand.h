#pragma once
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
}

namespace app {

class Application;
class AutoplayRide;

// What an errand may use of the demo. Frames run by themselves; an errand acts once a frame,
// through the game's real controls, as a player would.
class AutoplayHands {
public:
    virtual ~AutoplayHands() = default;
    virtual Application& app() = 0;
    virtual AutoplayRide& rider() = 0;
    virtual void say(const std::string& line) = 0;
    // Clicks the button's centre; false (and says why) when the click did not reach it.
    virtual bool press(const engine::Ref<engine::Button>& button, const std::string& what) = 0;
    // Puts a finger down on the centre of a control (a button or a press-and-hold trigger), or
    // lifts it: a control held to fill or pour.
    virtual bool hold(const engine::Ref<engine::GameObject>& control, bool down, const std::string& what) = 0;
};

// A mission's own steps beyond riding its route: a stop at a pump, a walk on foot, a shop, a
// cut-scene to wait out. While the demo rides a mission, it asks the mission's errand once a frame.
class AutoplayErrand {
public:
    enum class Step {
        Ride,    // the bike rides the route; the errand waits for its moment
        Busy,    // the errand holds the controls this frame: the rider lets go, and it is not a stall
        Failed,  // the errand gives up; `failure` says why
    };

    virtual ~AutoplayErrand() = default;
    virtual Step step(AutoplayHands& hands) = 0;

    std::string failure;
};

// The errand for the script on a mission's "Level" object; none when the mission is only a ride.
std::unique_ptr<AutoplayErrand> errandFor(const engine::GameObject& mission);

}  // namespace app
