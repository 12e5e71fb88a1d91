/*
 * Checks the Vec helpers against worked numbers, in three dimensions and in two. Vector results go
 * through a table of cases and one comparison per component, while lengths and angles are compared
 * call by call. The last test feeds smoothDamp its own position and velocity again and again,
 * because the caller holds that state between calls. Inputs without a usable direction, such as a
 * zero vector, must give zeros.
 */
#include "engine/math/Vec.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace engine {
namespace {

void expectVec(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

struct VecCase {
    const char* what;
    glm::vec3 actual;
    glm::vec3 expected;
};

TEST(Vec, VectorResults) {
    // The calls run while the table is built, before the first comparison. Many rows rest on (3,
    // 4, 0) being 5 long: a step or a clamp of 2.5 is half of that and gives (1.5, 2, 0), and
    // normalizing divides by 5 to give (0.6, 0.8, 0).
    const std::vector<VecCase> cases = {
        {"lerp middle", Vec::lerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3}},
        {"lerp clamps t", Vec::lerp({0, 0, 0}, {2, 4, 6}, 2.0f), {2, 4, 6}},
        {"lerpUnclamped", Vec::lerpUnclamped({0, 0, 0}, {2, 4, 6}, -1.0f), {-2, -4, -6}},
        {"moveTowards step", Vec::moveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), {1.5f, 2, 0}},
        {"moveTowards would overshoot", Vec::moveTowards({1, 1, 1}, {3, 4, 1}, 100.0f), {3, 4, 1}},
        {"normalized", Vec::normalized({3, 4, 0}), {0.6f, 0.8f, 0}},
        {"normalized zero", Vec::normalized({0, 0, 0}), {0, 0, 0}},
        {"normalized below 1e-5", Vec::normalized({1e-6f, 0, 0}), {0, 0, 0}},
        {"normalized just above 1e-5", Vec::normalized({2e-5f, 0, 0}), {1, 0, 0}},
        {"project", Vec::project({3, 4, 0}, {2, 0, 0}), {3, 0, 0}},
        {"project onto zero", Vec::project({3, 4, 0}, {0, 0, 0}), {0, 0, 0}},
        {"projectOnPlane", Vec::projectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}},
        {"clampMagnitude shortens", Vec::clampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}},
        {"clampMagnitude keeps short", Vec::clampMagnitude({3, 4, 0}, 10.0f), {3, 4, 0}},
        {"scale", Vec::scale({1, 2, 3}, {4, 5, -1}), {4, 10, -3}},
    };
    for (const VecCase& c : cases) expectVec(c.actual, c.expected, c.what);
    // The points are about 0.52 apart, so a step of 1 reaches the target. Exact equality demands
    // the target itself, not a sum that rounds to something near it.
    EXPECT_EQ(Vec::moveTowards(glm::vec3(0.1f, 0.2f, 0.3f), glm::vec3(0.4f, 0.5f, 0.6f), 1.0f),
              glm::vec3(0.4f, 0.5f, 0.6f));
}

TEST(Vec, LengthsAndAngles) {
    EXPECT_FLOAT_EQ(Vec::distance(glm::vec3(1, 1, 1), glm::vec3(4, 5, 1)), 5.0f);
    EXPECT_FLOAT_EQ(Vec::magnitude(glm::vec3(3, 4, 0)), 5.0f);
    EXPECT_FLOAT_EQ(Vec::sqrMagnitude(glm::vec3(3, 4, 0)), 25.0f);

    EXPECT_NEAR(Vec::angle(glm::vec3(1, 0, 0), glm::vec3(0, 5, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec::angle(glm::vec3(1, 0, 0), glm::vec3(-2, 0, 0)), 180.0f, 1e-4f);
    EXPECT_NEAR(Vec::angle(glm::vec3(1, 1, 0), glm::vec3(2, 2, 0)), 0.0f, 1e-2f);
    // A zero vector has no direction, so the angle is defined as exactly 0; a NaN would fail this
    // comparison.
    EXPECT_EQ(Vec::angle(glm::vec3(0, 0, 0), glm::vec3(1, 0, 0)), 0.0f);

    // A positive turn about +y takes +z toward +x.
    EXPECT_NEAR(Vec::signedAngle(glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec::signedAngle(glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)), -90.0f, 1e-4f);
    // The same turn as the first one, seen from the opposite axis, changes sign.
    EXPECT_NEAR(Vec::signedAngle(glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, -1, 0)), -90.0f, 1e-4f);
}

TEST(Vec, TwoDimensional) {
    EXPECT_NEAR(Vec::signedAngle(glm::vec2(1, 0), glm::vec2(0, 1)), 90.0f, 1e-4f) << "counter-clockwise is positive";
    EXPECT_NEAR(Vec::signedAngle(glm::vec2(1, 0), glm::vec2(0, -3)), -90.0f, 1e-4f);
    EXPECT_NEAR(Vec::angle(glm::vec2(1, 0), glm::vec2(-1, 1)), 135.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Vec::distance(glm::vec2(1, 1), glm::vec2(4, 5)), 5.0f);
    EXPECT_EQ(Vec::normalized(glm::vec2(1e-6f, 0)), glm::vec2(0, 0));
    // The distance is exactly the allowed step of 5, the boundary between stepping and arriving.
    EXPECT_EQ(Vec::moveTowards(glm::vec2(0, 0), glm::vec2(3, 4), 5.0f), glm::vec2(3, 4));
    const glm::vec2 clamped = Vec::clampMagnitude(glm::vec2(3, 4), 2.5f);
    EXPECT_NEAR(clamped.x, 1.5f, 1e-5f);
    EXPECT_NEAR(clamped.y, 2.0f, 1e-5f);
}

TEST(Vec, SmoothDampConvergesWithoutOvershoot) {
    const glm::vec3 target(10, -5, 2);
    glm::vec3 position(0, 0, 0);
    glm::vec3 velocity(0, 0, 0);
    // Overshoot is measured along the straight line to the target: the dot product with this unit
    // vector is the progress made.
    const glm::vec3 direction = glm::normalize(target - position);
    for (int i = 0; i < 600; ++i) {
        position = Vec::smoothDamp(position, target, velocity, 0.3f, 1.0f / 30.0f);
        ASSERT_LE(glm::dot(position, direction), glm::dot(target, direction) + 1e-5f) << "passed at step " << i;
    }
    expectVec(position, target, "settled");

    // At this speed one step of 0.1 s would cover 10 units with only 0.1 left to go. The result
    // must stop on the target and the velocity must be cleared, or the next call would carry on
    // past it.
    velocity = glm::vec3(100, 0, 0);
    EXPECT_EQ(Vec::smoothDamp(glm::vec3(9.9f, 0, 0), glm::vec3(10, 0, 0), velocity, 0.3f, 0.1f), glm::vec3(10, 0, 0));
    EXPECT_EQ(velocity, glm::vec3(0, 0, 0));
}

}  // namespace
}  // namespace engine
