#include "engine/platform/Gyroscope.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Gyroscope;

glm::vec3 turned(const glm::quat& q, glm::vec3 v) { return q * v; }

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(Gyroscope, TurningAtARateForATimeTurnsByTheirProduct) {
    const glm::quat start{1, 0, 0, 0};
    glm::quat q = start;
    for (int i = 0; i < 100; ++i) q = Gyroscope::integrate(q, {0, glm::half_pi<float>(), 0}, 0.01f);
    // A quarter turn about y takes forward (+z) to +x.
    expectNear(turned(q, {0, 0, 1}), {1, 0, 0});
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
}

TEST(Gyroscope, NoTurnOrNoTimeLeavesTheAttitude) {
    const glm::quat q = glm::angleAxis(0.3f, glm::vec3(1, 0, 0));
    EXPECT_EQ(Gyroscope::integrate(q, {0, 0, 0}, 0.5f), q);
    EXPECT_EQ(Gyroscope::integrate(q, {1, 2, 3}, 0.0f), q);
}

TEST(Gyroscope, RatesAreInTheDevicesOwnAxes) {
    // Tipped a quarter turn about x first, a turn about the device's y is a turn about world -z.
    glm::quat q = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
    q = Gyroscope::integrate(q, {0, glm::half_pi<float>(), 0}, 1.0f);
    expectNear(turned(q, {0, 0, 1}), {1, 0, 0});
    expectNear(turned(q, {0, 1, 0}), {0, 0, 1});
}

}  // namespace
