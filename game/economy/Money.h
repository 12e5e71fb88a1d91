#pragma once

namespace game {

// Cash and experience are 32-bit integers that stop at their limits instead of wrapping round.
class Money {
public:
    // `balance` moved by `change`, held within the 32-bit range.
    static int moved(int balance, long long change);
};

}  // namespace game
