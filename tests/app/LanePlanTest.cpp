// The demo's sketches of its ways: whether a way passes a box (a task volume, the goal) must not
// depend on where the way's points happen to lie.
#include "app/LanePlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const app::FlatBox kVolume{{-5.0f, 0.0f, -3.0f}, {5.0f, 3.0f, 3.0f}};

}  // namespace

TEST(LanePlan, AWayTouchesABoxItCrossesBetweenItsPoints) {
    struct Case {
        std::string what;
        std::vector<glm::vec3> line;
        float margin;
        bool touches;
    };
    const std::vector<Case> cases = {
        {"straight through, no point inside", {{-100, 0, 0}, {100, 0, 0}}, 0.0f, true},
        {"a corner cut well clear of it", {{-100, 0, 1.75f}, {0, 0, 100}}, 0.0f, false},
        {"a corner inside it", {{-100, 0, 1.75f}, {0, 0, 1.75f}, {0, 0, 100}}, 0.0f, true},
        {"alongside, outside the margin", {{-100, 0, 5}, {100, 0, 5}}, 1.5f, false},
        {"alongside, within the margin", {{-100, 0, 4}, {100, 0, 4}}, 1.5f, true},
        {"above it counts, seen from above", {{0, 10, -50}, {0, 10, 50}}, 0.0f, true},
        {"one point, outside", {{20, 0, 0}}, 0.0f, false},
        {"no way at all", {}, 1.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::LanePlan::touches(c.line, kVolume, c.margin), c.touches);
    }
}

TEST(LanePlan, LengthAddsTheLegs) {
    EXPECT_FLOAT_EQ(app::LanePlan::length({{0, 0, 0}, {3, 0, 4}, {3, 0, 10}}), 11.0f);
    EXPECT_FLOAT_EQ(app::LanePlan::length({{1, 2, 3}}), 0.0f);
}
