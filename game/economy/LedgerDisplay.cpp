#include "game/economy/LedgerDisplay.h"

#include "engine/ui/Text.h"

#include <limits>

namespace game {

engine::Routine LedgerDisplay::countUp(int& running, const int& target, std::function<void(int)> step,
                                       std::function<void()> settle) {
    co_await engine::WaitForSeconds{pauseSeconds};
    // A target at the top of the range has no "one past" to show.
    while (running <= target && running < std::numeric_limits<int>::max()) {
        ++running;
        step(running);
        co_await engine::WaitForSeconds{stepSeconds};
    }
    settle();
}

engine::Routine LedgerDisplay::countDown(int& running, const int& target, std::function<void(int)> step,
                                         std::function<void()> settle) {
    co_await engine::WaitForSeconds{pauseSeconds};
    while (running >= target && running > std::numeric_limits<int>::min()) {
        --running;
        step(running);
        co_await engine::WaitForSeconds{stepSeconds};
    }
    settle();
}

// Straight from the integer: a float on the way would round values past 2^24.
std::string LedgerDisplay::fixed(int value) { return std::to_string(value); }

void LedgerDisplay::showChange(engine::Text& popupText, bool minus, int amount) {
    popupText.color = colourFor(minus);
    popupText.text = (minus ? "-" : "+") + fixed(amount);
}

engine::Color LedgerDisplay::colourFor(bool minus) { return minus ? engine::Color::red() : engine::Color::white(); }

}  // namespace game
