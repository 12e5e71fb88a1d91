#include "game/economy/LedgerDisplay.h"

#include "engine/math/NumberFormat.h"
#include "engine/ui/Text.h"

namespace game {

engine::Routine LedgerDisplay::countUp(int& running, const int& target, std::function<void(int)> step,
                                       std::function<void()> settle) {
    co_await engine::WaitForSeconds{pauseSeconds};
    while (running <= target) {
        ++running;
        step(running);
        co_await engine::WaitForSeconds{stepSeconds};
    }
    settle();
}

engine::Routine LedgerDisplay::countDown(int& running, const int& target, std::function<void(int)> step,
                                         std::function<void()> settle) {
    co_await engine::WaitForSeconds{pauseSeconds};
    while (running >= target) {
        --running;
        step(running);
        co_await engine::WaitForSeconds{stepSeconds};
    }
    settle();
}

std::string LedgerDisplay::fixed(int value) { return engine::NumberFormat::formatFixed(static_cast<float>(value), 0); }

void LedgerDisplay::showChange(engine::Text& popupText, bool minus, int amount) {
    popupText.color = colourFor(minus);
    popupText.text = (minus ? "-" : "+") + fixed(amount);
}

engine::Color LedgerDisplay::colourFor(bool minus) { return minus ? engine::Color::red() : engine::Color::white(); }

}  // namespace game
