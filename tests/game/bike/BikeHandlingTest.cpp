/*
 * Each test loads the track afresh, brings the bike to a set speed with reach, changes the pedals,
 * hand brake or steering through the camera and holds the measured result against a bound. Speed
 * loss, heading change and side slip come from the class's helpers, which read the bike between
 * frames. reach leaves full throttle on, so what follows it has to set the pedals it needs.
 */
#include "BikeFixture.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

// How the shipped bike rides on the flat test track: what the pedals, the hand brake and the
// handlebar do at everyday speeds. Speeds are the speedometer's (BikeControl.speed).
namespace {

// Headings jump between 360 and 0, so a plain difference can be a full turn off: 10 - 350 = -340
// becomes 20.
float wrapDegrees(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

class BikeHandlingTest : public BikeTrackTest {
protected:
    // A failed ASSERT ends just this helper, so the calling test still runs on from whatever speed
    // was reached.
    void reach(float speed) {
        throttle(1.0f);
        ASSERT_TRUE(ride(20.0, [&] { return bike_->speed >= speed; })) << bike_->speed;
    }

    // Speed lost per second over the first second after `release` from 60.
    template <class F>
    float deceleration(F release) {
        reach(60.0f);
        release();
        // The base is the actual reading, since the frame that ends reach can overshoot 60.
        const float from = bike_->speed;
        seconds(1.0);
        return from - bike_->speed;
    }

    // How far the heading has turned since `from`, degrees.
    float turnedSince(float from) const { return std::fabs(wrapDegrees(heading() - from)); }

    // How fast the body slides sideways, m/s: a spin shows as the velocity swinging away from
    // where the bike points.
    float sideSlip() const {
        // At 10 m/s with the body pointing 30 degrees off its path this gives 5.
        const glm::vec3 v = bike_->myRigidbody->velocity();
        return std::fabs(glm::dot(v, bike_->transform().right()));
    }
};

TEST_F(BikeHandlingTest, CoastingTakesAtMostHalfOfWhatTheBrakePedalTakesAndTheHandBrakeSitsApart) {
    loadTrack();
    const float coasting = deceleration([this] { throttle(0.0f); });
    loadTrack();
    const float pedal = deceleration([this] { throttle(0.0f, -1.0f); });
    loadTrack();
    const float hand = deceleration([this] {
        throttle(0.0f);
        camera_->BikeHandBrake(true);
    });
    EXPECT_GT(coasting, 2.0f);
    // With a pedal loss of 20, coasting may lose at most 10, and the hand brake must land above
    // coasting + 2 and below 18.
    EXPECT_LE(coasting, 0.5f * pedal);
    EXPECT_GT(hand, coasting + 2.0f);
    EXPECT_LT(hand, pedal - 2.0f);
}

TEST_F(BikeHandlingTest, TheBrakePedalStopsFromHundredWithinSixtyMetres) {
    loadTrack();
    reach(100.0f);
    const glm::vec3 from = bike_->transform().position();
    throttle(0.0f, -1.0f);
    ASSERT_TRUE(ride(10.0, [&] { return bike_->speed < 1.0f; })) << bike_->speed;
    const float metres = glm::distance(from, bike_->transform().position());
    EXPECT_LT(metres, 60.0f);
}

TEST_F(BikeHandlingTest, PartThrottleHoldsAClearlyLowerSpeedThanFullThrottle) {
    const auto heldSpeed = [&](float pedal) {
        loadTrack();
        reach(42.0f);
        throttle(pedal);
        // Both runs get 16 s from about the same 42 to approach the speed their pedal holds.
        seconds(16.0);
        return bike_->speed;
    };
    const float part = heldSpeed(0.3f);
    const float full = heldSpeed(1.0f);
    EXPECT_GT(part, 42.0f);
    EXPECT_LT(part, 0.7f * full);
}

TEST_F(BikeHandlingTest, FullSteerWhileBrakingAtThirtySixTurnsUnderNinetyDegreesWithoutSpinning) {
    loadTrack();
    reach(36.0f);
    const float from = heading();
    throttle(0.0f, -1.0f);
    camera_->BikeSteer(1.0f);
    float worstSlip = 0.0f;
    // Returning false makes ride use up the whole second, so the slip of each frame counts, not
    // just the last.
    ride(1.0, [&] {
        worstSlip = std::max(worstSlip, sideSlip());
        return false;
    });
    EXPECT_LT(turnedSince(from), 90.0f);
    EXPECT_LT(worstSlip, 2.0f);
}

TEST_F(BikeHandlingTest, LettingGoOfTheThrottleInASixtyTurnDoesNotSpin) {
    for (const float steer : {0.5f, 1.0f}) {
        SCOPED_TRACE(steer);
        loadTrack();
        reach(60.0f);
        throttle(0.6f);
        camera_->BikeSteer(steer);
        seconds(1.0);
        throttle(0.0f);
        float worstSlip = 0.0f;
        float fastestYaw = 0.0f;
        ride(2.0, [&] {
            worstSlip = std::max(worstSlip, sideSlip());
            fastestYaw = std::max(fastestYaw, std::fabs(glm::degrees(bike_->myRigidbody->angularVelocity().y)));
            return false;
        });
        EXPECT_LT(worstSlip, 2.0f);
        EXPECT_LT(fastestYaw, 90.0f);
    }
}

TEST_F(BikeHandlingTest, ReleasedSteeringAtFortyTurnsAtMostEightDegreesMore) {
    loadTrack();
    reach(40.0f);
    throttle(0.3f);
    const float start = heading();
    camera_->BikeSteer(1.0f);
    ASSERT_TRUE(ride(2.0, [&] { return turnedSince(start) >= 6.0f; }));
    camera_->BikeSteer(0.0f);
    // Read again at release, so the 6 degrees or more already turned don't count towards the 8.
    const float from = heading();
    seconds(2.0);
    EXPECT_LE(turnedSince(from), 8.0f);
}
