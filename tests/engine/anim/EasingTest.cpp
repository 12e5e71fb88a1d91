/*
 * Checks the easing curves in two ways: a sweep over the described enumerators of Ease pins both
 * ends and the clamping of inputs outside 0..1, and a table of samples pins the shape in between.
 * A newly described enumerator joins the sweep by itself but needs its own row in the table.
 */
#include "engine/anim/Easing.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11.hpp>
#include <gtest/gtest.h>

using engine::Ease;
using engine::Easing;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Ease>>([](auto D) {
        SCOPED_TRACE(D.name);
        // The comparison is exact, so a formula that merely comes close to its end fails: 2^(10t -
        // 10) gives about 0.00098 at t = 0, not 0.
        EXPECT_EQ(Easing::apply(D.value, 0.0f), 0.0f);
        EXPECT_EQ(Easing::apply(D.value, 1.0f), 1.0f);
        EXPECT_EQ(Easing::apply(D.value, -0.5f), 0.0f);
        EXPECT_EQ(Easing::apply(D.value, 1.5f), 1.0f);
    });
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Ease>>([&](auto D) {
        if (D.value == c.ease) *os << D.name;
    });
    *os << " at " << c.t;
}

class EasingCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingCurves, MatchTheStandardCurves) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Easing::apply(c.ease, c.t), c.expected, 1e-4f);
}

// Inputs are clamped but results are not, so the back and elastic rows leave 0..1: OutElastic at
// 0.1 is 0.5 * sin(30 degrees) + 1 = 1.25. InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
INSTANTIATE_TEST_SUITE_P(
    Samples, EasingCurves,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InSine, 0.5f, 0.29289f}, EaseCase{Ease::OutSine, 0.5f, 0.70711f},
                      EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InCirc, 0.6f, 0.2f},
                      EaseCase{Ease::OutCirc, 0.4f, 0.8f}, EaseCase{Ease::InBack, 0.5f, -0.08770f},
                      EaseCase{Ease::OutBack, 0.5f, 1.08770f}, EaseCase{Ease::OutElastic, 0.1f, 1.25f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}));
