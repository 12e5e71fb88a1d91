#pragma once
#include "engine/core/Color.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace game {

// How both ledgers show a change: the popup's signed amount in white or red, and the HUD count
// that follows it: a pause of game time, then one unit per step toward the target, at most one
// step a frame. The running value and the target belong to the ledger, so counters that overlap
// step the same value and all end on the latest target.
class LedgerDisplay {
public:
    static constexpr float pauseSeconds = 2.5f;
    static constexpr float stepSeconds = 0.01f;

    // Counts `running` up while it is at most `target` (so the last step shows one past it), then
    // calls `settle`, which shows the target itself.
    static engine::Routine countUp(int& running, const int& target, std::function<void(int)> step,
                                   std::function<void()> settle);
    // The same downward while `running` is at least `target`.
    static engine::Routine countDown(int& running, const int& target, std::function<void(int)> step,
                                     std::function<void()> settle);

    // A cash number or a popup amount: "f0", so plain digits with a leading minus when negative.
    static std::string fixed(int value);
    // "+12" in white for a gain, "-12" in red for a loss.
    static void showChange(engine::Text& popupText, bool minus, int amount);
    static engine::Color colourFor(bool minus);
};

}  // namespace game
