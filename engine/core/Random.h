#pragma once
#include <cstdint>

namespace engine {

// One seedable generator for the whole game.
class Random {
public:
    static void seed(std::uint64_t seed);
    // In [0, 1], both ends included.
    static float value();
    // In [min, maxExclusive); min when the range is empty.
    static int range(int min, int maxExclusive);
    // In [min, max].
    static float range(float min, float max);
};

}  // namespace engine
