/*
 * These tests drive the bike through the camera and check its state while it moves: gears,
 * reverse, lean, boost, fuel and oil, engine voices, and dust and skid sounds. Most ride to a
 * starting condition, change one input, then sample the bike after each frame inside ride's
 * callback, where returning false keeps the ride going to its time limit. Several checks depend on
 * what the frames before have left behind, so the order of inputs and waits matters. The repeat
 * test builds its own engines instead, to compare two identical rides.
 */
#include "BikeFixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Signed, unlike a plain speed: negative while the bike moves tail first, which is how the reverse
// test proves the direction.
float forwardSpeed(const game::BikeControl& bike) {
    return glm::dot(bike.myRigidbody->velocity(), bike.transform().forward());
}

}  // namespace

TEST_F(BikeTrackTest, FullThrottleShiftsUpInOrderAndStaysUnderTheLimiter) {
    loadTrack();
    // Seeded with the gear at rest, which the expected list counts as its first entry, 0.
    std::vector<int> gears{bike_->currentGear};
    float top = 0.0f;
    double reached100 = -1.0;
    throttle(1.0f);
    const double start = engine::Time::time();
    ride(40.0, [&] {
        // Only changes are recorded, so a drop back would show up as 0, 1, 2, 1, 2 and fail the
        // comparison.
        if (bike_->currentGear != gears.back()) gears.push_back(bike_->currentGear);
        top = std::max(top, bike_->speed);
        if (reached100 < 0.0 && bike_->speed > 100.0f) reached100 = engine::Time::time() - start;
        return false;
    });
    EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Without this check a bike that never got past 100 would pass the next one, as -1 is below
    // 15.
    EXPECT_GE(reached100, 0.0);
    EXPECT_LT(reached100, 15.0);
    EXPECT_GT(top, 150.0f);
    EXPECT_LE(top, 221.0f);
}

TEST_F(BikeTrackTest, ReleasingTheThrottleAtHundredBrakesWithTheEngine) {
    loadTrack();
    throttle(1.0f);
    ASSERT_TRUE(ride(20.0, [&] { return bike_->speed > 100.0f; }));
    throttle(0.0f);
    // Six frames let the release take effect before the base speed is read. From a base of 100 the
    // bike must be below 90 three seconds later, yet still rolling.
    seconds(0.1);
    const float released = bike_->speed;
    seconds(3.0);
    EXPECT_LT(bike_->speed, released - 10.0f);
    EXPECT_GT(bike_->speed, 1.0f);
}

TEST_F(BikeTrackTest, TheHandBrakeFromHundredStopsTheBike) {
    loadTrack();
    throttle(1.0f);
    ASSERT_TRUE(ride(20.0, [&] { return bike_->speed > 100.0f; }));
    throttle(0.0f);
    camera_->BikeHandBrake(true);
    // Only the back wheel brakes.
    EXPECT_TRUE(ride(25.0, [&] { return bike_->speed < 1.0f; })) << bike_->speed;
}

TEST_F(BikeTrackTest, PullingBackAtRestReversesAndPushingForwardBrakesBeforeFirstGear) {
    loadTrack();
    throttle(1.0f);
    // First gear has to be engaged here, or the later wait for gear 0 could be met by the gear the
    // bike started in.
    ASSERT_TRUE(ride(5.0, [&] { return bike_->currentGear == 1; }));
    throttle(0.0f);
    ASSERT_TRUE(ride(20.0, [&] { return bike_->speed < 1.0f; }));

    throttle(0.0f, -1.0f);
    ASSERT_TRUE(ride(3.0, [&] { return bike_->currentGear == 0; }));
    seconds(4.0);
    EXPECT_EQ(bike_->currentGear, 0);
    EXPECT_TRUE(bike_->Backward);
    EXPECT_LT(forwardSpeed(*bike_), -3.0f);
    EXPECT_LE(bike_->speed, 61.0f);

    // Both pedals are set, so the backward pull is cleared in the same call that pushes forward.
    throttle(1.0f, 0.0f);
    float lastReverseSpeed = bike_->speed;
    bool slowedInReverse = true;
    const bool selected = ride(10.0, [&] {
        if (bike_->currentGear == 0) {
            // The allowance of 0.5 per frame absorbs small jitter: after 12.0 a reading of 12.4
            // passes and 12.6 fails. Once false the flag stays false. Readings stop when gear 0 is
            // left, so lastReverseSpeed keeps the final one in reverse.
            slowedInReverse = slowedInReverse && bike_->speed <= lastReverseSpeed + 0.5f;
            lastReverseSpeed = bike_->speed;
        }
        return bike_->currentGear == 1;
    });
    EXPECT_TRUE(selected);
    EXPECT_TRUE(slowedInReverse);
    // The last reading in reverse is at most one physics step of braking (about 0.8) above 5.
    EXPECT_LT(lastReverseSpeed, 6.0f);
}

TEST_F(BikeTrackTest, FullSteerAtFortyTurnsOverNinetyDegreesUprightAndLeansTheBody) {
    loadTrack();
    throttle(1.0f);
    ASSERT_TRUE(ride(10.0, [&] { return bike_->speed > 40.0f; }));
    throttle(0.3f);
    const glm::vec3 startForward = bike_->transform().forward();
    camera_->BikeSteer(1.0f);
    float worstRoll = 0.0f;
    float deepestLean = 0.0f;
    const bool turned = ride(5.0, [&] {
        // The rigid body itself must stay upright; the lean is read separately from MotorRotation.
        // The absolute value makes a tilt to either side count.
        worstRoll = std::max(worstRoll, std::fabs(roll()));
        deepestLean = std::min(deepestLean, bike_->MotorRotation);
        // The dot product changes sign at a quarter turn: 0.5 at 60 degrees, 0 at 90, about -0.17
        // at 100.
        return glm::dot(startForward, bike_->transform().forward()) < 0.0f;
    });
    EXPECT_TRUE(turned);
    EXPECT_LE(worstRoll, 1.0f);
    // Steering right swings the handlebar to negative angles and the body leans with it.
    EXPECT_LT(deepestLean, -2.0f);
}

TEST_F(BikeTrackTest, BoostDrainsTheReserveLiftsTheFrontAndRefills) {
    loadTrack();
    throttle(1.0f);
    ASSERT_TRUE(ride(15.0, [&] { return bike_->speed > 60.0f && bike_->currentGear >= 2; }));
    camera_->BikeShift(true);
    // A reference, so the axle position read in the loop below is the current one.
    const auto& front = bike_->wheels[0];
    float lowest = 100.0f;
    float highestWheelie = 0.0f;
    bool frontAirborneWhileLifted = true;
    float previousWheelie = 0.0f;
    ride(2.0, [&] {
        lowest = std::min(lowest, bike_->powerShift);
        highestWheelie = std::max(highestWheelie, bike_->Wheelie);
        // The step of a frame runs before the frame lifts the front, so look one frame later.
        const bool liftedDuringStep = previousWheelie > 0.0f;
        previousWheelie = bike_->Wheelie;
        // Wheelie must be above 0 in two frames running. For readings 0, 1, 2, 0 only the frame
        // reading 2 is checked: at 1 the lift had just begun and at the last 0 it was over.
        if (liftedDuringStep && bike_->Wheelie > 0.0f) {
            frontAirborneWhileLifted = frontAirborneWhileLifted &&
                                       front.axle->localPosition().y == front.startPos.y - 0.2f;
        }
        return false;
    });
    EXPECT_TRUE(bike_->shifting);
    EXPECT_LT(lowest, 85.0f);
    EXPECT_GT(highestWheelie, 0.0f);
    EXPECT_TRUE(frontAirborneWhileLifted);
    camera_->BikeShift(false);
    seconds(2.0);
    EXPECT_FALSE(bike_->shifting);
    // Compared with the lowest point seen during the boost, so any refill counts, not a full
    // reserve.
    EXPECT_GT(bike_->powerShift, lowest);
}

TEST_F(BikeTrackTest, RidingBurnsFuelAndOilAtTheirRatesAndStoresBothEveryStep) {
    loadTrack();
    throttle(1.0f);
    ASSERT_TRUE(ride(10.0, [&] { return bike_->speed > 30.0f; }));
    const float fuel = bike_->currentFuel;
    const float oil = bike_->currentEngineOil;
    seconds(1.0);
    // Fuel and oil are expected to burn at the full rate only above this speed, so a slower bike
    // would make the sums below meaningless.
    ASSERT_GT(bike_->speed, 10.0f);
    // One second is 50 physics steps of 0.02 s above speed 10.
    EXPECT_NEAR(fuel - bike_->currentFuel, 50 * 0.02f * bike_->fuelConsumptionRate, 0.003f);
    // The sum comes to 0.1. One step burns 0.002 of oil, so the tolerance lets one step fall
    // outside the second, but not two.
    EXPECT_NEAR(oil - bike_->currentEngineOil, 50 * 0.02f * 0.1f, 0.003f);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Fuel"), bike_->currentFuel);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("EngineOil"), bike_->currentEngineOil);
}

namespace {

// One scripted ride in a fresh engine: throttle, a right turn, boost, brake.
glm::vec3 scriptedRide() {
    // Deriving from the fixture gives each call its own engine, built by the constructor and
    // destroyed when run goes out of scope. TestBody is pure virtual in the test base class, so it
    // needs an empty body before Run can be created.
    struct Run : BikeTrackTest {
        void TestBody() override {}
        glm::vec3 go() {
            loadTrack();
            throttle(1.0f);
            seconds(4.0);
            camera_->BikeSteer(0.6f);
            seconds(2.0);
            camera_->BikeSteer(0.0f);
            camera_->BikeShift(true);
            seconds(2.0);
            camera_->BikeShift(false);
            camera_->BikeHandBrake(true);
            seconds(2.0);
            return bike_->transform().position();
        }
    } run;
    return run.go();
}

}  // namespace

TEST(BikeRepeatTest, TheSameInputsGiveTheSamePositionToTheBit) {
    const glm::vec3 first = scriptedRide();
    const glm::vec3 second = scriptedRide();
    // Comparing bytes leaves no tolerance: even a difference in the last bit of one coordinate, or
    // 0.0 against -0.0, fails.
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0) << first.x << "," << first.z << " vs " << second.x << ","
                                                             << second.z;
    // Two rides that never left the start would match as well, so the end point must also lie over
    // 20 from the world origin.
    EXPECT_GT(glm::length(first), 20.0f);
}

TEST_F(BikeTrackTest, TheEngineVoicesIdleAtRestAndPullHighUnderThrottle) {
    loadTrack();
    // The idle volumes are checked after two seconds at rest, so that they have time to settle.
    seconds(2.0);
    const game::BikeSounds& voices = bike_->bikeSounds;
    EXPECT_NEAR(voices.IdleEngine->volume, 1.0f, 0.01f);
    EXPECT_NEAR(voices.LowEngine->volume, 0.5f, 0.01f);
    EXPECT_NEAR(voices.HighEngine->volume, 0.0f, 0.01f);
    throttle(1.0f);
    ASSERT_TRUE(ride(10.0, [&] { return bike_->currentGear >= 3; }));
    seconds(0.5);
    EXPECT_GT(voices.HighEngine->volume, voices.LowEngine->volume);
    // Exact equality: the voice has to play at the very pitch the bike computed.
    EXPECT_EQ(voices.HighEngine->pitch, bike_->Pitch);
    EXPECT_GT(bike_->Pitch, 1.0f);
}

// The prefab's surfaces: "street" throws no dust, "Sand" does; both skid with their brake sound.
TEST_F(BikeTrackTest, DustAndTheSkidSoundFollowTheTagOfTheGroundUnderTheWheel) {
    loadTrack();
    auto ground = engine::GameObject::find("/Ground");
    ASSERT_TRUE(ground);
    ASSERT_EQ(bike_->bikeSetting.hitGround.size(), 2u);
    const game::HitGround street = bike_->bikeSetting.hitGround[0];
    const game::HitGround sand = bike_->bikeSetting.hitGround[1];
    ASSERT_EQ(street.tag, "street");
    ASSERT_FALSE(street.grounded);
    ASSERT_EQ(sand.tag, "Sand");
    ASSERT_TRUE(sand.grounded);
    // If both clips were the same, the clip checks below could not tell rolling from skidding.
    ASSERT_NE(sand.brakeSound, sand.groundSound);
    throttle(0.6f);
    ASSERT_TRUE(ride(10.0, [&] { return bike_->speed > 30.0f; }));
    throttle(0.2f);
    // Looks the component up on each call. The emitter must exist by then, hence the check on
    // Particle before the first use.
    auto emitter = [&](int wheel) {
        return bike_->Particle[static_cast<std::size_t>(wheel)]->getComponent<engine::ParticleSystem>();
    };
    auto sound = [&](int wheel) { return bike_->Particle[static_cast<std::size_t>(wheel)]->getComponent<engine::AudioSource>(); };

    // Rolling on the street: no dust.
    seconds(0.5);
    ASSERT_TRUE(bike_->Particle[0] && bike_->Particle[1]) << "each wheel made its emitter on the ground";
    EXPECT_EQ(bike_->Particle[1]->name, "WheelParticle");
    for (int w : {0, 1}) EXPECT_FALSE(emitter(w)->isPlaying()) << "wheel " << w;

    // Rolling on sand: dust in the sand's colour and the rolling sound at half volume.
    ground->tag = "Sand";
    // Only the tag changes while the bike keeps rolling, so the wheels have to pick up the new
    // surface without a reload.
    seconds(0.5);
    ASSERT_GT(bike_->speed, 5.0f);
    for (int w : {0, 1}) {
        EXPECT_TRUE(emitter(w)->isPlaying()) << "wheel " << w;
        EXPECT_EQ(emitter(w)->startColor, sand.brakeColor);
        EXPECT_TRUE(sound(w)->isPlaying());
        EXPECT_EQ(sound(w)->volume, 0.5f);
        EXPECT_EQ(sound(w)->clip, sand.groundSound);
    }

    // The hand brake on sand: no rolling dust; the back wheel skids with the brake sound, louder
    // the faster it goes.
    throttle(0.0f);
    camera_->BikeHandBrake(true);
    seconds(0.3);
    ASSERT_GT(bike_->speed, 1.0f);
    EXPECT_EQ(sound(1)->clip, sand.brakeSound);
    EXPECT_TRUE(emitter(1)->isPlaying());
    EXPECT_TRUE(sound(1)->isPlaying());
    // The volume follows speed / 60, held between 0 and 1: 30 gives 0.5, and 60 or more gives 1.
    EXPECT_FLOAT_EQ(sound(1)->volume, std::clamp(bike_->speed / 60.0f, 0.0f, 1.0f));

    // A ground no surface names: no dust once the brake is off and the clips stay as they were.
    camera_->BikeHandBrake(false);
    throttle(0.2f);
    ground->tag = "Grass";
    seconds(0.5);
    for (int w : {0, 1}) EXPECT_FALSE(emitter(w)->isPlaying()) << "wheel " << w;
    // The skid was the last sound set on the back wheel, so its clip is the one that remains.
    EXPECT_EQ(sound(1)->clip, sand.brakeSound);
}

// A bike really at rest, parked at the start or stopped after a ride, settles and reads speed 0,
// so it burns neither fuel nor oil; the throttle still takes it away.
TEST_F(BikeTrackTest, ABikeAtRestReadsZeroBurnsNothingAndStillRidesOff) {
    loadTrack();
    // The track is loaded once for both passes, so the second starts from where the first one
    // stopped the bike.
    for (const bool afterARide : {false, true}) {
        SCOPED_TRACE(afterARide ? "stopped after a ride" : "parked at the start");
        if (afterARide) {
            throttle(1.0f);
            ASSERT_TRUE(ride(10.0, [&] { return bike_->speed > 40.0f; }));
            throttle(0.0f, -1.0f);
            ASSERT_TRUE(ride(10.0, [&] { return bike_->speed < 1.0f; }));
            // The pedal is let go once the bike has all but stopped, because holding it back at
            // rest selects reverse.
            throttle(0.0f);
        }
        // Stopped, the locked tyres still let it creep for a few seconds before it settles.
        seconds(6.0);
        ASSERT_EQ(bike_->speed, 0.0f) << "the bike has settled";
        const float fuel = bike_->currentFuel;
        const float oil = bike_->currentEngineOil;
        // Here ride is meant to time out: false means that no frame in three seconds showed a
        // speed other than 0.
        EXPECT_FALSE(ride(3.0, [&] { return bike_->speed != 0.0f; })) << "it stays at 0, reading " << bike_->speed;
        // Exact equality holds only if nothing at all was subtracted, so even one step of burning
        // would show.
        EXPECT_EQ(bike_->currentFuel, fuel);
        EXPECT_EQ(bike_->currentEngineOil, oil);
        EXPECT_EQ(bike_->fuelConsumption, 0.0f);
        throttle(1.0f);
        EXPECT_TRUE(ride(2.0, [&] { return bike_->speed > 5.0f; })) << "the throttle wakes it";
        // Brakes and releases again, so the next pass begins with a nearly stopped bike and no
        // pedal held.
        throttle(0.0f, -1.0f);
        ASSERT_TRUE(ride(10.0, [&] { return bike_->speed < 1.0f; }));
        throttle(0.0f);
    }
}
