/*
 * Draws all random numbers from one generator with a fixed starting seed, so each draw shifts the
 * results of later ones.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{20261222};
    return g;
}
}  // namespace

void Random::seed(std::uint64_t s) { generator().seed(s); }

// The distribution excludes its upper bound, so the bound is the next float above 1, which lets 1
// itself come up.
float Random::value() { return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(generator()); }

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both ends, hence the minus one: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator());
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * value();
}

}  // namespace engine
