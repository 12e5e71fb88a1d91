#include "kits/traffic/CarSpacing.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using kits::traffic::CarSpacing;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool crowdedByEveryCar(const std::vector<glm::vec3>& cars, glm::vec3 p, float spacing) {
    return std::any_of(cars.begin(), cars.end(), [&](glm::vec3 car) { return glm::distance(car, p) < spacing; });
}

}  // namespace

// The cells must answer as a look at every car does, or a seeded town fills differently: near cell
// edges, at a spacing's exact distance, far out, and for spacings and points that are no numbers.
TEST(CarSpacingTest, AnswersAsALookAtEveryCarWouldWhereverTheCarsAndTheSpotAre) {
    struct Case {
        const char* what;
        float spacing;
        float spread;  // how far from the origin the cars and spots lie
    };
    const Case cases[] = {
        {"the town's spacing", 14.0f, 300.0f},
        {"the dense benchmark's", 4.0f, 60.0f},
        {"a spacing of a millimetre", 0.001f, 0.01f},
        {"far from the origin", 14.0f, 3.0e9f},
        {"zero", 0.0f, 50.0f},
        {"negative", -5.0f, 50.0f},
        {"infinite", kInf, 50.0f},
        {"not a number", kNaN, 50.0f},
        {"wider than the cells can count", 3.0e38f, 50.0f},
    };
    std::mt19937 dice(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uniform_real_distribution<float> along(-c.spread, c.spread);
        std::vector<glm::vec3> cars;
        for (int i = 0; i < 60; ++i) cars.push_back({along(dice), along(dice) * 0.01f, along(dice)});
        cars.push_back({kNaN, 0.0f, 0.0f});
        cars.push_back({kInf, 0.0f, -kInf});
        cars.push_back({1.0e30f, 0.0f, 2.0f});
        CarSpacing spacing;
        spacing.reset(c.spacing);
        for (glm::vec3 car : cars) spacing.add(car);

        std::vector<glm::vec3> spots;
        for (int i = 0; i < 400; ++i) spots.push_back({along(dice), along(dice) * 0.01f, along(dice)});
        // Exactly the spacing away, just inside it, and across a cell edge from a car.
        const float s = std::isfinite(c.spacing) ? c.spacing : 1.0f;
        for (const glm::vec3 car : std::vector<glm::vec3>(cars.begin(), cars.begin() + 10)) {
            spots.push_back(car + glm::vec3(s, 0.0f, 0.0f));
            spots.push_back(car + glm::vec3(0.0f, 0.0f, -std::nextafter(s, 0.0f)));
            spots.push_back(car + glm::vec3(s * 0.7f, 0.0f, s * 0.7f));
            spots.push_back(car + glm::vec3(0.0f, s * 0.99f, 0.0f));
        }
        spots.push_back({kNaN, 0.0f, 0.0f});
        spots.push_back({kInf, 0.0f, 0.0f});
        spots.push_back({1.0e30f, 0.0f, 2.0f});
        int crowded = 0;
        for (const glm::vec3 p : spots) {
            const bool expected = crowdedByEveryCar(cars, p, c.spacing);
            ASSERT_EQ(spacing.crowded(p), expected) << p.x << " " << p.y << " " << p.z;
            crowded += expected;
        }
        // The cases with room between cars must also find crowded spots, or the table tests nothing.
        if (c.spacing > 0.0f && c.spacing < 1.0e30f) {
            EXPECT_GT(crowded, 10);
        }
    }
}

TEST(CarSpacingTest, AMovedCarIsFoundWhereItStandsNowAndAResetForgetsEveryCar) {
    CarSpacing spacing;
    spacing.reset(10.0f);
    spacing.add({0, 0, 0});
    spacing.add({0, 0, 0});
    spacing.add({100, 0, 0});
    spacing.remove({0, 0, 0});
    EXPECT_TRUE(spacing.crowded({5, 0, 0})) << "one of the two cars at the origin is still there";
    spacing.remove({0, 0, 0});
    EXPECT_FALSE(spacing.crowded({5, 0, 0}));
    spacing.remove({100, 0, 0});
    spacing.add({-50, 0, 30});
    EXPECT_FALSE(spacing.crowded({95, 0, 0}));
    EXPECT_TRUE(spacing.crowded({-45, 0, 32}));
    spacing.remove({7, 7, 7});  // no car stands there: nothing changes
    EXPECT_TRUE(spacing.crowded({-45, 0, 32}));
    spacing.reset(10.0f);
    EXPECT_FALSE(spacing.crowded({-45, 0, 32}));
}
