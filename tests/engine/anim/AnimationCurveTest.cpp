/*
 * Checks that a curve is linear between its keys, keeps its end values outside them, and copes
 * with no keys, a NaN time and two keys at one time.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using engine::AnimationCurve;

TEST(AnimationCurve, RunsStraightBetweenKeysAndHoldsFlatBeyondThem) {
    const AnimationCurve arc{{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}};
    struct Case {
        float time, value;
    };
    // At 0.25 the time is half way from 0 to 0.5, so the value is 0.5.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{0.75f, 0.5f}, Case{1, 0},
                         Case{3, 0}}) {
        EXPECT_FLOAT_EQ(arc.evaluate(c.time), c.value) << c.time;
    }
    EXPECT_FLOAT_EQ(AnimationCurve{}.evaluate(0.3f), 0.0f) << "no keys read as 0";
    EXPECT_FLOAT_EQ(arc.evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f) << "no time reads as the start";
    // Two keys at one time: a step.
    const AnimationCurve step{{{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 3.0f}, {1.0f, 3.0f}}};
    EXPECT_FLOAT_EQ(step.evaluate(0.4f), 1.0f);
    EXPECT_FLOAT_EQ(step.evaluate(0.6f), 3.0f);
}
