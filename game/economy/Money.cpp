#include "game/economy/Money.h"

#include <algorithm>
#include <limits>

namespace game {

int Money::moved(int balance, long long change) {
    constexpr long long lo = std::numeric_limits<int>::min();
    constexpr long long hi = std::numeric_limits<int>::max();
    // Both parts fit in 33 bits, so their sum cannot overflow a long long.
    return static_cast<int>(std::clamp(static_cast<long long>(balance) + change, lo, hi));
}

}  // namespace game
