#pragma once
#include "app/AutoplayErrand.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

// How the demo loses a mission on purpose (`--autoplay N --lose`): each mission the way its
// content allows.
class AutoplayLoss {
public:
    enum class Way {
        SkipTask,     // the task left undone: the goal reports a failure (goal flag false)
        Lake,         // off the road into the lake: the failure panel at once
        Hurdles,      // the third hurdle hit: the failure panel at once
        WrongAnimal,  // the last animal hit not a deer: the goal reports a failure
        RiderDeath,   // the on-foot rider gored to death by the boars: the game is over
    };

    // The way mission `mission` (0-based) is lost; none for an index outside the list.
    static std::optional<Way> wayFor(int mission);
    static std::string describe(Way way);
    // The errand that loses the mission that way. `onTheWay` is the mission's own errand, for a
    // stop that cannot be passed by on the way to the loss.
    static std::unique_ptr<AutoplayErrand> errand(Way way, std::unique_ptr<AutoplayErrand> onTheWay);
};

}  // namespace app
