/*
 * Pins the conventions of the rotation helpers: angles in degrees, +z as forward, +y as up, and
 * Euler turns applied about z, then x, then y. Rotations are compared by where they send the axes,
 * and Euler angles modulo a full turn with a separate check of their range. The first test ties
 * euler to hand-worked directions. Later tests state their expectations through euler, so a
 * failure there makes theirs hard to read.
 */
#include "engine/math/Rotation.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace engine {
namespace {

// The reference directions. A rotation times kForward is the way it faces, and times kUp the way
// its top points.
const glm::vec3 kRight(1, 0, 0);
const glm::vec3 kUp(0, 1, 0);
const glm::vec3 kForward(0, 0, 1);

void expectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation judged by where the axes go, so q and -q agree and no helper under test is trusted.
void expectSameRotation(glm::quat actual, glm::quat expected, float tolerance = 1e-5f) {
    // One axis would not be enough, since a turn about that axis leaves it where it was.
    for (glm::vec3 axis : {kRight, kUp, kForward}) expectVec(actual * axis, expected * axis, tolerance);
}

// Compares across the wrap, so 359.9999 and 0 count as equal. That also hides a reading of 360,
// which is why callers check the range separately.
void expectAngles(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, 1e-3f) << "component " << i;
    }
}

// The range is half open: a reading that rounds up to 360 must come out as 0.
void expectInRange(glm::vec3 angles) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(angles[i], 0.0f) << "component " << i;
        EXPECT_LT(angles[i], 360.0f) << "component " << i;
    }
}

struct TurnCase {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
};

TEST(Rotation, PositiveAnglesTurnCounterClockwiseAndZThenXThenY) {
    const std::vector<TurnCase> cases = {
        {{0, 90, 0}, kForward, kRight},   // about +y, +z turns toward +x
        {{0, 90, 0}, kRight, -kForward},
        {{90, 0, 0}, kUp, kForward},      // about +x, +y turns toward +z
        {{90, 0, 0}, kForward, -kUp},     // pitching down
        {{0, 0, 90}, kRight, kUp},        // about +z, +x turns toward +y
        {{90, 90, 0}, kForward, -kUp},    // x before y: y leaves the downward vector alone
        {{0, 90, 90}, kRight, kUp},       // z before y
        {{90, 0, 90}, kRight, kForward},  // z before x
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        expectVec(Rotation::rotate(Rotation::euler(c.euler), c.input), c.expected);
    }
    // A quaternion product applies its rightmost factor first, so this reads z by 30, x by 10, y
    // by 20, although euler takes its arguments as x, y, z.
    expectSameRotation(Rotation::euler(10, 20, 30), Rotation::angleAxis(20, kUp) * Rotation::angleAxis(10, kRight) *
                                                        Rotation::angleAxis(30, kForward));
}

// Angles that must read back as themselves: x is in 0..90 or 270..360. At the poles, x of 90 or
// 270, z is 0 in the rows, because reading puts the whole turn into y there.
TEST(Rotation, EulerAnglesRoundTrip) {
    const std::vector<glm::vec3> angles = {
        {0, 0, 0},    {0, 90, 0},    {0, 180, 0},  {0, 270, 0},   {0, 0, 90},     {0, 0, 180},
        {0, 0, 270},  {90, 0, 0},    {270, 0, 0},  {90, 30, 0},   {270, 200, 0},  {30, 45, 60},
        {300, 200, 100}, {45, 359.5f, 0.5f}, {89, 10, 20}, {271, 10, 20}, {10, 0, 350}, {0.001f, 0, 0},
    };
    for (glm::vec3 a : angles) {
        SCOPED_TRACE(testing::Message() << "euler " << a.x << " " << a.y << " " << a.z);
        const glm::vec3 read = Rotation::eulerAngles(Rotation::euler(a));
        expectInRange(read);
        expectAngles(read, a);
    }
}

// A pitch beyond 90 reads back as its mirror, 180 - x, with y and z each turned by 180: 120, 0, 0
// becomes 60, 180, 180. Negative angles and whole turns fold into the range instead.
TEST(Rotation, EulerAnglesOutsideTheCanonicalRangeReadBackAsTheSameRotation) {
    struct Case {
        glm::vec3 given;
        glm::vec3 expected;
    };
    const std::vector<Case> cases = {
        {{180, 0, 0}, {0, 180, 180}},
        {{120, 0, 0}, {60, 180, 180}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{90, 30, 20}, {90, 10, 0}},     // at the pole only y - z counts
        {{-90, 30, 20}, {270, 50, 0}},   // and at the other pole y + z
        {{0, -1e-6f, 0}, {0, 0, 0}},     // must not read 360
        {{720, -360, 1080}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.given.x << " " << c.given.y << " " << c.given.z);
        const glm::vec3 read = Rotation::eulerAngles(Rotation::euler(c.given));
        // Needed for the tiny negative yaw, where the comparison below would accept 360 as 0.
        expectInRange(read);
        expectAngles(read, c.expected);
    }
}

// 12 pitches, 15 yaws and 11 rolls make 1980 rotations. The angles themselves are not compared,
// since different triples can describe one rotation; what must match is the rotation rebuilt from
// them.
TEST(Rotation, EulerAnglesAlwaysRebuildTheRotation) {
    // A sweep including the poles and angles a hair away from them, where decomposition is fragile.
    const float pitches[] = {-90.0f, -89.999f, -89.9f, -45.0f, 0.0f, 33.0f, 89.9f, 89.999f, 90.0f, 90.001f, 180.0f, 269.99f};
    for (float x : pitches) {
        for (float y = -180.0f; y < 360.0f; y += 37.0f) {
            for (float z = -90.0f; z < 360.0f; z += 41.0f) {
                const glm::quat q = Rotation::euler(x, y, z);
                const glm::vec3 read = Rotation::eulerAngles(q);
                SCOPED_TRACE(testing::Message() << "euler " << x << " " << y << " " << z);
                expectInRange(read);
                // Twice the usual tolerance, as errors from reading the angles and from rebuilding
                // the rotation add up.
                expectSameRotation(Rotation::euler(read), q, 2e-5f);
            }
        }
    }
}

TEST(Rotation, LookRotation) {
    EXPECT_EQ(Rotation::lookRotation(kForward), Rotation::identity());
    // A zero vector gives no direction to look along, and the answer is the identity rather than
    // NaN from normalizing it.
    EXPECT_EQ(Rotation::lookRotation(glm::vec3(0)), Rotation::identity());
    expectSameRotation(Rotation::lookRotation(kRight), Rotation::euler(0, 90, 0));
    expectSameRotation(Rotation::lookRotation(-kForward), Rotation::euler(0, 180, 0));

    // None of these has unit length, and the second points almost straight down, close to where
    // forward and up line up.
    const std::vector<glm::vec3> forwards = {{1, 1, 1}, {0, -1, 0.01f}, {-3, 0.5f, -2}, {0, 0, -5}};
    for (glm::vec3 f : forwards) {
        SCOPED_TRACE(testing::Message() << "forward " << f.x << " " << f.y << " " << f.z);
        const glm::quat q = Rotation::lookRotation(f);
        expectVec(q * kForward, glm::normalize(f));
        EXPECT_NEAR((q * kRight).y, 0.0f, 1e-5f) << "no roll: right stays level";
        EXPECT_GT((q * kUp).y, 0.0f) << "up side stays up";
    }

    // Any rotation is the one that looks along its own forward with its own up.
    for (glm::vec3 e : {glm::vec3(30, 45, 60), glm::vec3(300, 200, 100), glm::vec3(89, 0, 10)}) {
        // With the up vector given as well, the roll is fixed too, so even the 60 degree roll of
        // the first triple must be recovered.
        const glm::quat q = Rotation::euler(e);
        expectSameRotation(Rotation::lookRotation(q * kForward, q * kUp), q);
    }

    // Up along forward: a plain pitch or turn from +z, no made-up roll.
    expectSameRotation(Rotation::lookRotation(kUp), Rotation::euler(-90, 0, 0));
    expectSameRotation(Rotation::lookRotation(-kUp), Rotation::euler(90, 0, 0));
    expectSameRotation(Rotation::lookRotation(kRight, kRight), Rotation::euler(0, 90, 0));
    // Straight down is a pole, where y and z can be traded against each other, so the reading has
    // to settle on zero for both.
    expectAngles(Rotation::eulerAngles(Rotation::lookRotation(-kUp)), {90, 0, 0});
}

TEST(Rotation, InterpolationTakesTheShorterPath) {
    const glm::quat a = Rotation::identity();
    const glm::quat b = Rotation::euler(0, 90, 0);
    expectSameRotation(Rotation::slerp(a, b, 0.5f), Rotation::euler(0, 45, 0));
    // -b is the same rotation as b with every component negated. Blending towards it without
    // flipping the sign would take the long way round.
    expectSameRotation(Rotation::slerp(a, -b, 0.5f), Rotation::euler(0, 45, 0));
    // slerp limits t, so 2 stops at b and -1 at a, while slerpUnclamped carries on from 90 degrees
    // to 180.
    expectSameRotation(Rotation::slerp(a, b, 2.0f), b);
    expectSameRotation(Rotation::slerp(a, b, -1.0f), a);
    expectSameRotation(Rotation::slerpUnclamped(a, b, 2.0f), Rotation::euler(0, 180, 0));
    // From 350 to 10 the short way passes through 0, so halfway is the identity and not 180.
    expectSameRotation(Rotation::slerp(Rotation::euler(0, 350, 0), Rotation::euler(0, 10, 0), 0.5f), a);

    expectSameRotation(Rotation::lerp(a, b, 0.5f), Rotation::euler(0, 45, 0));
    expectSameRotation(Rotation::lerp(a, -b, 0.5f), Rotation::euler(0, 45, 0));
    expectSameRotation(Rotation::lerp(a, b, 5.0f), b);
    // A straight blend of the components cuts the corner and comes out shorter than 1, so lerp
    // must normalize its result.
    EXPECT_NEAR(glm::length(Rotation::lerp(a, Rotation::euler(0, 170, 0), 0.3f)), 1.0f, 1e-6f);
}

TEST(Rotation, AnglesBetweenRotations) {
    const glm::quat yaw90 = Rotation::euler(0, 90, 0);
    EXPECT_NEAR(Rotation::angle(Rotation::identity(), yaw90), 90.0f, 1e-3f);
    // The angle is the smaller of the two ways round, so a yaw of 270 is 90 away from none.
    EXPECT_NEAR(Rotation::angle(Rotation::identity(), Rotation::euler(0, 270, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Rotation::angle(yaw90, -yaw90), 0.0f, 1e-3f);
    // Guards small angles: the cosine of half of 0.01 degrees differs from 1 by about 4e-9, which
    // a float rounds away, so a plain arccosine of the dot product would read 0.
    EXPECT_NEAR(Rotation::angle(Rotation::euler(30, 40, 50), Rotation::euler(30, 40, 50.01f)), 0.01f, 1e-3f);

    // The sign of the quaternion must not matter here either.
    EXPECT_TRUE(Rotation::approximatelyEqual(yaw90, -yaw90));
    EXPECT_TRUE(Rotation::approximatelyEqual(yaw90, Rotation::euler(0, 90.00001f, 0)));
    EXPECT_FALSE(Rotation::approximatelyEqual(yaw90, Rotation::euler(0, 91, 0)));
}

TEST(Rotation, RotateTowardsStepsByAtMostTheLimit) {
    const glm::quat from = Rotation::identity();
    const glm::quat to = Rotation::euler(0, 90, 0);
    // A third of the way: 30 degrees covered leaves 60 of the 90.
    const glm::quat step = Rotation::rotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Rotation::angle(from, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Rotation::angle(step, to), 60.0f, 1e-3f);
    expectSameRotation(Rotation::rotateTowards(from, to, 120.0f), to);
    // With no distance left, dividing the limit by the angle would fail, so an equal pair must
    // simply return the target.
    expectSameRotation(Rotation::rotateTowards(to, to, 5.0f), to);
}

TEST(Rotation, FromToAngleAxisInverse) {
    // Lengths differ in some pairs, as only direction counts. Opposite vectors have no single
    // turning axis, so any half turn that carries one onto the other is accepted: the loop checks
    // where the vector lands, not which path was chosen.
    const std::vector<std::pair<glm::vec3, glm::vec3>> pairs = {
        {kForward, kRight}, {kRight, kUp}, {{2, 0, 0}, {0, 0, 3}}, {{1, 2, 3}, {-3, 1, 0.5f}},
        {kForward, -kForward}, {kUp, -kUp}, {kRight, kRight},
    };
    for (const auto& [from, to] : pairs) {
        SCOPED_TRACE(testing::Message() << "from " << from.x << " " << from.y << " " << from.z);
        const glm::quat q = Rotation::fromToRotation(from, to);
        expectVec(q * glm::normalize(from), glm::normalize(to));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    expectSameRotation(Rotation::fromToRotation(kForward, kRight), Rotation::euler(0, 90, 0));
    // A zero vector has no direction to turn from, so the result is exactly the identity.
    EXPECT_EQ(Rotation::fromToRotation(glm::vec3(0), kRight), Rotation::identity());

    // The axis is normalized first: a length of 5 must neither scale the turn nor the quaternion,
    // and a zero axis gives the identity.
    expectSameRotation(Rotation::angleAxis(90, glm::vec3(0, 5, 0)), Rotation::euler(0, 90, 0));
    EXPECT_EQ(Rotation::angleAxis(45, glm::vec3(0)), Rotation::identity());

    const glm::quat q = Rotation::euler(30, 45, 60);
    // Turning there and back restores the vector with its length, so neither step may scale it.
    expectVec(Rotation::rotate(Rotation::inverse(q), Rotation::rotate(q, glm::vec3(1, 2, 3))), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace engine
