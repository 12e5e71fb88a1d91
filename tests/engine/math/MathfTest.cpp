/*
 * Pins the numeric behaviour of the Mathf helpers: interpolation, stepping, angles in degrees,
 * wrapping, clamping, comparing and damping. Most checks are table rows holding a label, a
 * computed value and the expected one, compared within a small tolerance. Where callers may rely
 * on landing exactly on a target, the tests compare with strict equality instead. The damping
 * tests pass the same velocity variable back in on every step, since value and velocity together
 * are the state of the motion.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

// One row of a table. The result is computed while the table is being built, so the label is all
// that tells a failing row apart.
struct Case {
    const char* what;
    float actual;
    float expected;
};

// The tolerance is absolute, which suits the small numbers used here. A failing row does not stop
// the rows after it.
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
    }
}

// Lerp limits t to 0..1 while LerpUnclamped carries on past the ends, so 0 to 10 at 1.5 gives 15.
// InverseLerp limits its result, and works on a reversed range: (12 - 20) / (10 - 20) = 0.8. An
// empty range gives 0 rather than a division by zero.
TEST(Mathf, LerpFamily) {
    expectCases({
        {"Lerp middle", Mathf::Lerp(0, 10, 0.5f), 5},
        {"Lerp downwards", Mathf::Lerp(10, 0, 0.25f), 7.5f},
        {"Lerp t below 0", Mathf::Lerp(2, 10, -1), 2},
        {"Lerp t above 1", Mathf::Lerp(2, 10, 3), 10},
        {"LerpUnclamped past b", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
        {"LerpUnclamped before a", Mathf::LerpUnclamped(0, 10, -0.5f), -5},
        {"InverseLerp middle", Mathf::InverseLerp(10, 20, 15), 0.5f},
        {"InverseLerp reversed range", Mathf::InverseLerp(20, 10, 12), 0.8f},
        {"InverseLerp above", Mathf::InverseLerp(10, 20, 25), 1},
        {"InverseLerp below", Mathf::InverseLerp(10, 20, 5), 0},
        {"InverseLerp empty range", Mathf::InverseLerp(5, 5, 7), 0},
    });
}

TEST(Mathf, MoveTowardsStepsAndLandsExactly) {
    expectCases({
        {"step up", Mathf::MoveTowards(0, 10, 3), 3},
        {"step down", Mathf::MoveTowards(10, 0, 4), 6},
        {"would overshoot", Mathf::MoveTowards(0, 10, 15), 10},
        {"already there", Mathf::MoveTowards(5, 5, 1), 5},
    });
    // Within d it must land on the target bit for bit, so callers can compare with ==.
    EXPECT_EQ(Mathf::MoveTowards(0.1f, 0.3f, 0.2f), 0.3f);
    // A step exactly as long as the gap already counts as reaching the target.
    EXPECT_EQ(Mathf::MoveTowards(0.7f, 0.0f, 0.7f), 0.0f);
    // Here -200 + d rounds away from the target, so stepping by d would miss it.
    const float d = std::fabs(-19.99f - -200.0f);
    EXPECT_EQ(Mathf::MoveTowards(-200.0f, -19.99f, d), -19.99f);
    // Fourteen steps of 0.07 reach about 0.98, the fifteenth lands on 1, and the rest must hold it
    // there in spite of the rounding built up on the way.
    float steer = 0.0f;
    for (int i = 0; i < 20; ++i) steer = Mathf::MoveTowards(steer, 1.0f, 0.07f);
    EXPECT_EQ(steer, 1.0f);
}

TEST(Mathf, AnglesTakeTheShorterArc) {
    expectCases({
        {"DeltaAngle plain", Mathf::DeltaAngle(0, 90), 90},
        {"DeltaAngle across 0 up", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle across 0 down", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0, 180), 180},
        {"DeltaAngle negative half turn", Mathf::DeltaAngle(0, -180), 180},
        {"DeltaAngle just past half", Mathf::DeltaAngle(0, 181), -179},
        {"DeltaAngle whole turns", Mathf::DeltaAngle(720, 30), 30},
        {"DeltaAngle three quarters", Mathf::DeltaAngle(0, 270), -90},
        {"LerpAngle across 360", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle across 0", Mathf::LerpAngle(10, 350, 0.5f), 0},
        {"LerpAngle the short way back", Mathf::LerpAngle(0, 270, 0.5f), -45},
        {"LerpAngle clamps t", Mathf::LerpAngle(350, 10, 2), 370},
        {"MoveTowardsAngle step across 0", Mathf::MoveTowardsAngle(350, 10, 5), 355},
        {"MoveTowardsAngle step down across 0", Mathf::MoveTowardsAngle(10, 350, 5), 5},
        {"MoveTowardsAngle within d gives target", Mathf::MoveTowardsAngle(350, 10, 30), 10},
    });
}

// Repeat wraps downwards for negative input, so -10 in 360 gives 350, not -10 as fmod would.
// PingPong has a period of twice the length: with length 3, 4 is one past the turning point and
// gives 2, and -1 matches 5 and gives 1.
TEST(Mathf, RepeatAndPingPong) {
    expectCases({
        {"Repeat above", Mathf::Repeat(370, 360), 10},
        {"Repeat negative", Mathf::Repeat(-10, 360), 350},
        {"Repeat more than a turn negative", Mathf::Repeat(-370, 360), 350},
        {"Repeat whole multiple", Mathf::Repeat(720, 360), 0},
        {"Repeat fraction", Mathf::Repeat(5.5f, 2), 1.5f},
        {"Repeat negative fraction", Mathf::Repeat(-0.5f, 2), 1.5f},
        {"PingPong start", Mathf::PingPong(0, 3), 0},
        {"PingPong rising", Mathf::PingPong(2, 3), 2},
        {"PingPong falling", Mathf::PingPong(4, 3), 2},
        {"PingPong back at 0", Mathf::PingPong(6, 3), 0},
        {"PingPong second round", Mathf::PingPong(7, 3), 1},
        {"PingPong negative", Mathf::PingPong(-1, 3), 1},
    });
    // Rounding must not land outside [0, length].
    for (const auto& [t, length] : {std::pair(-1e-7f, 360.0f), std::pair(837.1f, 0.1f), std::pair(-451.4f, 0.1f)}) {
        // -1e-7 + 360 rounds to exactly 360 in a float, which is why the upper bound below
        // includes length itself.
        const float r = Mathf::Repeat(t, length);
        EXPECT_GE(r, 0.0f) << t << " repeat " << length;
        EXPECT_LE(r, length) << t << " repeat " << length;
    }
}

// Both zeros count as positive for Sign, so a caller multiplying by it never loses the value to a
// zero factor.
TEST(Mathf, ClampSignApproximately) {
    expectCases({
        {"Clamp inside", Mathf::Clamp(5, 0, 10), 5},
        {"Clamp below", Mathf::Clamp(-1, 0, 10), 0},
        {"Clamp above", Mathf::Clamp(11, 0, 10), 10},
        {"Clamp01 above", Mathf::Clamp01(1.5f), 1},
        {"Clamp01 below", Mathf::Clamp01(-0.5f), 0},
        {"Sign of zero", Mathf::Sign(0.0f), 1},
        {"Sign of negative zero", Mathf::Sign(-0.0f), 1},
        {"Sign negative", Mathf::Sign(-3), -1},
        {"Sign positive", Mathf::Sign(2), 1},
    });
    EXPECT_EQ(Mathf::ClampInt(7, 0, 5), 5);
    EXPECT_EQ(Mathf::ClampInt(-7, 0, 5), 0);
    EXPECT_EQ(Mathf::ClampInt(3, 0, 5), 3);

    // The margin is the larger of a relative and an absolute one. Around 1e6 it is about 1, so 0.5
    // apart passes and 2 apart fails; near zero it is about 9.5e-7, so 5e-7 passes and 1e-5 fails.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 5e-7f)) << "absolute floor of 8 epsilons near zero";
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f)) << "relative 1e-6 for large values";
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // The longest step, 0.5, exceeds the smoothing time of 0.3, where a careless integration would
    // swing past the target.
    for (float deltaTime : {1.0f / 60.0f, 0.1f, 0.5f}) {
        float value = 0.0f;
        float velocity = 0.0f;
        float previous = value;
        for (int i = 0; i < 2000 && value != 10.0f; ++i) {
            value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, deltaTime);
            // Asserts rather than expects, so the first bad step ends the test instead of flooding
            // the output with up to 2000 failures.
            ASSERT_LE(value, 10.0f) << "dt " << deltaTime << " step " << i;
            ASSERT_GE(value, previous) << "dt " << deltaTime << " step " << i;
            previous = value;
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f) << "dt " << deltaTime;
    }
}

TEST(Mathf, SmoothDampStopsOnTargetInsteadOfPassingIt) {
    // At 50 units per second, a step of 0.1 could cover 5 units while only 0.1 remains. The value
    // must stop on the target, and the velocity must drop to zero so the next call does not carry
    // it past.
    float velocity = 50.0f;
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.3f, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The same from above, as the overshoot test depends on the direction of travel.
    velocity = -50.0f;
    EXPECT_EQ(Mathf::SmoothDamp(-9.9f, -10.0f, velocity, 0.3f, 0.1f), -10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampHonoursMaxSpeedAndZeroStep) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 50; ++i) value = Mathf::SmoothDamp(value, 100.0f, velocity, 1.0f, 0.02f, 5.0f);
    // One second at no more than 5 units/s; without the limit it would be past 50.
    EXPECT_LE(value, 5.0f);
    // A lower bound as well, so a limit that nearly stalls the motion does not pass.
    EXPECT_GT(value, 2.0f);

    // A zero time step, first on the target and then away from it: the value must not move in
    // either case.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 3.0f, velocity, 0.3f, 0.0f), 2.0f);
    // A velocity worked out as distance over time would be 0 / 0 here.
    EXPECT_FALSE(std::isnan(velocity));
}

// The angle climbs from 350 towards 370 without wrapping at 360, which is why each step may be
// compared with the last. Repeat then brings the end value back to 10. The 600 steps cover ten
// seconds, fifty times the smoothing time.
TEST(Mathf, SmoothDampAngleGoesTheShortWayAcrossZero) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 600; ++i) {
        const float next = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_GE(next, angle) << "turned the long way at step " << i;
        angle = next;
    }
    EXPECT_NEAR(Mathf::Repeat(angle, 360.0f), 10.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
