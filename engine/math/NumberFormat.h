#pragma once
#include <string>

namespace engine {

// Number texts as the game shows them: no grouping, '.' as decimal point, never "-0".
class NumberFormat {
public:
    // Exactly `decimals` decimals (0 to 99), rounded half away from zero on the exact value: "f0", "f1", "f2".
    static std::string formatFixed(float value, int decimals);
    // Shortest text that reads back as the same float; plain digits for 1e-5 <= |value| < 1e15,
    // otherwise d.dddE+XX; integral values have no decimal point.
    static std::string formatGeneral(float value);
};

}  // namespace engine
