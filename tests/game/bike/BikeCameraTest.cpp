/*
 * Checks what the bike's camera shows and does: the dashboard, the follow view and its obstacles,
 * view switching, the reset and reload keys, and the view after a crash. Some tests set the bike's
 * fields and call one camera method directly, which leaves no frame for the bike to recompute
 * them. Others hold keys or throttle and let time pass, so that input, bike and camera work
 * together. Each test loads the track before it uses the bike or camera, because the fixture's
 * references are used straight after.
 */
#include "BikeFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/PoliceLight.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include <string>

namespace {

// Gives a test a text on an object of its own, so the result can be read without relying on the
// track's own dashboard.
engine::Ref<engine::Text> text(const std::string& name) {
    return engine::GameObject::create(name)->addComponent<engine::Text>();
}

}  // namespace

TEST_F(BikeTrackTest, TheGearLetterAndItsColourFollowTheGearbox) {
    loadTrack();
    camera_->BikeUI.GearText = text("Gear");
    struct Case {
        bool automatic;
        int gear;
        bool neutral;
        float speed;
        std::string letter;
        engine::Color color;
    };
    const engine::Color white = engine::Color::white(), red = engine::Color::red(), green = engine::Color::green();
    // In automatic mode a bike that hardly moves shows N whatever its gear, as at 0 and 0.5, and
    // the gear shows once it rolls, as at 3. In manual mode the speed plays no part: the neutral
    // flag gives N even at 5, and third gear shows at a standstill.
    for (const Case& c : {Case{true, 0, false, 0.0f, "N", white}, Case{true, 1, false, 0.5f, "N", white},
                          Case{true, 0, false, 3.0f, "R", red}, Case{true, 2, false, 3.0f, "2", green},
                          Case{false, 0, true, 5.0f, "N", white}, Case{false, 0, false, 0.0f, "R", red},
                          Case{false, 3, false, 0.0f, "3", green}}) {
        bike_->bikeSetting.automaticGear = c.automatic;
        bike_->currentGear = c.gear;
        bike_->NeutralGear = c.neutral;
        bike_->speed = c.speed;
        // Called directly, with no frame in between, so the bike can't change gear or speed before
        // the text is written.
        camera_->ShowBikeUI();
        EXPECT_EQ(camera_->BikeUI.GearText->text, c.letter) << c.automatic << " " << c.gear << " " << c.speed;
        EXPECT_EQ(camera_->BikeUI.GearText->color, c.color) << c.letter;
    }
}

TEST_F(BikeTrackTest, TheTachometerAndNeedleAnglesAtIdleAndTheTop) {
    loadTrack();
    struct Case {
        float rpm;
        float tachometer;
        float needle;
    };
    // Both angles fit rpm / 20 - 175 with different limits. At 0 that gives -175, which the
    // tachometer keeps and the needle raises to its floor of -10. At 5500 it gives 100, which the
    // needle keeps and the tachometer cuts to 90.
    for (const Case c : {Case{0.0f, -175.0f, -10.0f}, Case{5500.0f, 90.0f, 100.0f}}) {
        bike_->motorRPM = c.rpm;
        camera_->ShowBikeUI();
        EXPECT_FLOAT_EQ(camera_->thisAngle, c.tachometer);
        EXPECT_FLOAT_EQ(camera_->needleAngle, c.needle);
    }
}

TEST_F(BikeTrackTest, OnlyMaskedLayersPullTheCameraIn) {
    loadTrack();
    auto wall = engine::GameObject::create("Wall");
    // The wall is 0.5 deep and centred at z = -3, so its front face is 2.75 from the start point.
    // The expected 2.45 therefore keeps the camera 0.3 in front of it.
    wall->transform().setPosition({0.0f, 2.0f, -3.0f});
    wall->addComponent<engine::BoxCollider>()->size = {10.0f, 4.0f, 0.5f};
    frames(1);
    const glm::vec3 from{0.0f, 2.0f, 0.0f};
    // The mask the track comes with doesn't cover the wall's layer, so the full distance of 5 is
    // returned although the wall stands in the way.
    EXPECT_FLOAT_EQ(camera_->AdjustLineOfSight(from, {0.0f, 0.0f, -1.0f}), 5.0f);
    camera_->lineOfSightMask = ~0;
    // In front of the wall by the near plane's reach, not on it.
    EXPECT_NEAR(camera_->AdjustLineOfSight(from, {0.0f, 0.0f, -1.0f}), 2.45f, 0.01f);
}

TEST_F(BikeTrackTest, TheViewKeyCyclesFollowAndBothViewPoints) {
    loadTrack();
    ASSERT_EQ(camera_->cameraSwitchView.size(), 2u);
    // The starting view is recorded too, so three presses give four entries and show the return to
    // the first view.
    std::vector<int> seen{camera_->Switch};
    for (int i = 0; i < 3; ++i) {
        engine_->input().setKey("c", true);
        frames(1);
        // The key is let go for a frame, so that the next pass counts as a new press and not as
        // one long hold.
        engine_->input().setKey("c", false);
        frames(1);
        seen.push_back(camera_->Switch);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(BikeTrackTest, ASecondResetWithinFourSecondsDoesNothing) {
    loadTrack();
    seconds(0.5);
    camera_->RestBike();
    EXPECT_FLOAT_EQ(camera_->restTime, 4.0f);
    frames(1);
    // Read one frame after the reset, while the upward push can still be seen in the velocity.
    const float lifted = bike_->myRigidbody->velocity().y;
    EXPECT_GT(lifted, 1.0f);
    seconds(2.0);
    // About 2 seconds are left by now. A second reset that was wrongly accepted would put the
    // value back to 4, so the comparison can tell.
    const float before = camera_->restTime;
    camera_->RestBike();
    EXPECT_EQ(camera_->restTime, before);
    // More than 4 seconds have passed since the first reset. The countdown must stop at exactly 0
    // and not run below it.
    seconds(2.5);
    EXPECT_EQ(camera_->restTime, 0.0f);
    camera_->RestBike();
    EXPECT_FLOAT_EQ(camera_->restTime, 4.0f);
}

TEST_F(BikeTrackTest, TheControlEntryPointsWriteTheBikeInputsAsTheyAre) {
    loadTrack();
    camera_->BikeAccelForward(0.7f);
    // -2 lies outside the usual pedal range on purpose: the value must arrive unclamped. No frame
    // runs before the checks, so the keyboard has no chance to write over it.
    camera_->BikeAccelBack(-2.0f);
    camera_->BikeSteer(-0.25f);
    camera_->BikeHandBrake(true);
    camera_->BikeShift(true);
    EXPECT_EQ(bike_->accelFwd, 0.7f);
    EXPECT_EQ(bike_->accelBack, -2.0f);
    EXPECT_EQ(bike_->steerAmount, -0.25f);
    EXPECT_TRUE(bike_->brake);
    EXPECT_TRUE(bike_->shift);
}

TEST_F(BikeTrackTest, TheKeyboardPressesThePedalsAndLeavesScreenPedalsAloneWhenIdle) {
    loadTrack();
    engine_->input().setAxisTarget("Vertical", 1.0f);
    engine_->input().setKey("space", true);
    // The axis is given a target, so time passes before the exact value is expected.
    seconds(1.0);
    EXPECT_EQ(bike_->accelFwd, 1.0f);
    EXPECT_TRUE(bike_->brake);
    engine_->input().setAxisTarget("Vertical", -0.5f);
    engine_->input().setKey("space", false);
    seconds(1.0);
    // Pulling the axis back must also release the forward pedal, or both would be pressed at once.
    EXPECT_EQ(bike_->accelFwd, 0.0f);
    EXPECT_EQ(bike_->accelBack, -0.5f);
    EXPECT_FALSE(bike_->brake);
    // The axis has to be back at rest before the screen pedal is used, since a keyboard still in
    // use would write its own value.
    engine_->input().setAxisTarget("Vertical", 0.0f);
    seconds(1.0);
    camera_->BikeAccelForward(0.8f);
    // Three idle frames go by, enough to show a keyboard that writes zeros whenever nothing is
    // pressed.
    frames(3);
    EXPECT_EQ(bike_->accelFwd, 0.8f);
}

TEST_F(BikeTrackTest, TheFollowViewSitsItsDistanceBehindTheLookPointAndWidensWithSpeed) {
    loadTrack();
    throttle(1.0f);
    seconds(4.0);
    // The camera circles a point its height above the bike's origin, so the distance is measured
    // from there and not from the bike itself.
    const glm::vec3 look = bike_->transform().position() + glm::vec3(0.0f, camera_->height, 0.0f);
    EXPECT_NEAR(glm::distance(camera_->transform().position(), look), camera_->distance, 1e-3f);
    EXPECT_NEAR(engine::Rotation::eulerAngles(camera_->transform().rotation()).x, camera_->Angle, 1e-2f);
    const float fov = camera_->getComponent<engine::Camera>()->fieldOfView;
    // The view widens by one degree for each 10 of speed: 100 gives 70 degrees, and from 300 on it
    // stays at 90. The tolerance of a degree allows the camera to lag a little behind the speed.
    EXPECT_NEAR(fov, std::clamp(bike_->speed / 10.0f + 60.0f, 60.0f, 90.0f), 1.0f);
    // A bike that didn't move would satisfy the formula with 60, so this makes sure the widening
    // took place.
    EXPECT_GT(fov, 60.0f);
}

TEST_F(BikeTrackTest, ThePoliceLightKeyTogglesOnlyABikeThatCarriesThem) {
    loadTrack();
    // The bike carries no police lights yet, so the switch must leave the value at 0 and not count
    // the press.
    camera_->PoliceLightSwitch();
    EXPECT_EQ(camera_->PLValue, 0);
    // Placed under the bike, since it is the bike's own lights that the switch works on.
    auto lights = engine::GameObject::create("PoliceLights", &bike_->transform())->addComponent<game::PoliceLight>();
    camera_->PoliceLightSwitch();
    EXPECT_EQ(camera_->PLValue, 1);
    EXPECT_EQ(lights->activeLight, 1);
    camera_->PoliceLightSwitch();
    EXPECT_EQ(lights->activeLight, 0);
}

TEST_F(BikeTrackTest, TheReloadKeyLoadsTheTrackAgainWithTheBikeBackAtItsStart) {
    loadTrack();
    const glm::vec3 start = bike_->transform().position();
    throttle(1.0f);
    seconds(3.0);
    // Makes sure the bike has left its start, otherwise finding it there after the reload would
    // prove nothing.
    ASSERT_GT(glm::distance(bike_->transform().position(), start), 5.0f);
    // Kept to see what becomes of the first bike: the reference turns empty once its object is
    // gone with the old scene.
    const engine::Ref<game::BikeControl> ridden = bike_;
    engine_->input().setKey("r", true);
    frames(1);
    engine_->input().setKey("r", false);
    frames(1);
    EXPECT_FALSE(ridden) << "the old scene's bike is gone";
    // Looked up again because the reference from loadTrack belongs to the scene that was replaced.
    auto fresh = engine::GameObject::findObjectOfType<game::BikeControl>();
    ASSERT_TRUE(fresh);
    EXPECT_LT(glm::distance(fresh->transform().position(), start), 0.2f);
    EXPECT_EQ(engine_->activeScene().name, "BikeTrack");
    EXPECT_EQ(engine::GameObject::findObjectsOfType<game::BikeControl>().size(), 1u) << "one bike, not two";
}

TEST_F(BikeTrackTest, TheLevelCompleteViewStandsAtTheSecondViewPointAndTurnsTowardsIt) {
    loadTrack();
    ASSERT_EQ(camera_->cameraSwitchView.size(), 2u);
    const engine::Ref<engine::Transform> view = camera_->cameraSwitchView[1];
    const float dt = engine::Time::deltaTime();
    ASSERT_GT(dt, 0.0f);
    // The dot product of two unit quaternions is the cosine of half the angle between them. The
    // absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps
    // rounding from sending acos outside its range.
    auto angleToView = [&] {
        const float cosHalf = std::fabs(glm::dot(camera_->transform().rotation(), view->rotation()));
        return 2.0f * std::acos(std::min(cosHalf, 1.0f));
    };
    float previous = angleToView();
    ASSERT_GT(previous, 0.1f) << "the follow view looks elsewhere";
    for (int i = 0; i < 3; ++i) {
        // Called without frames in between, so the frame time stays the same and the follow view
        // can't turn the camera back.
        camera_->cameraSwitchOnLevelComplete();
        EXPECT_LT(glm::distance(camera_->transform().position(), view->position()), 1e-4f);
        const float now = angleToView();
        // Each call eases the rotation the frame time times five of the way.
        EXPECT_NEAR(now, previous * (1.0f - dt * 5.0f), 1e-3f) << "call " << i;
        previous = now;
    }
}

TEST_F(BikeTrackTest, TheLevelCompleteViewLeavesTheCameraAloneWithoutASecondViewPoint) {
    loadTrack();
    // One view point remains, so index 1 no longer exists and must not be read.
    camera_->cameraSwitchView.resize(1);
    const glm::vec3 at = camera_->transform().position();
    camera_->cameraSwitchOnLevelComplete();
    // Compared exactly, because the call must not touch the position at all.
    EXPECT_EQ(camera_->transform().position(), at);
}

// Thrown, the rider is watched from where the camera stood as long as he lands within its follow
// distance; thrown farther, the camera trails him on that leash.
TEST_F(BikeTrackTest, AfterACrashTheCameraLooksAtTheThrownRiderAndTrailsHimOnlyWhenHeFliesFar) {
    loadTrack();
    throttle(1.0f);
    seconds(2.0);
    ASSERT_TRUE(camera_->BikerMan);
    auto rider = engine::GameObject::findObjectOfType<game::BikeAnimation>();
    ASSERT_TRUE(rider);
    rider->timer = rider->RestTime;  // thrown: not re-seated, so the crash stays set
    bike_->crash = true;
    // Detached, as a throw does it, so that the moving bike no longer carries him along.
    camera_->BikerMan->setParent(nullptr);
    const glm::vec3 lift{0.0f, camera_->height, 0.0f};
    auto looksAtRider = [&] {
        const glm::vec3 toRider = glm::normalize(camera_->BikerMan->position() + lift - camera_->transform().position());
        return glm::dot(camera_->transform().forward(), toRider);
    };
    const glm::vec3 where = camera_->transform().position();
    // Taking the lift off here puts the point the camera looks at, which has the lift added, at
    // (2, 0, 1) from the camera. That is about 2.24 away, inside the follow distance.
    camera_->BikerMan->setPosition(where - lift + glm::vec3(2.0f, 0.0f, 1.0f));
    seconds(0.1);
    EXPECT_NEAR(glm::distance(camera_->transform().position(), where), 0.0f, 1e-4f) << "close by, it stays put";
    // A dot product above 0.9999 means the view is less than about 0.8 degrees off the rider.
    EXPECT_GT(looksAtRider(), 0.9999f);
    // More than 30 units farther off, well past the follow distance, so the camera now has to
    // move.
    camera_->BikerMan->setPosition(camera_->BikerMan->position() + glm::vec3(30.0f, 0.0f, 12.0f));
    seconds(0.1);
    const glm::vec3 look = camera_->BikerMan->position() + lift;
    EXPECT_NEAR(glm::distance(camera_->transform().position(), look), camera_->distance, 0.01f) << "far off, it follows";
    EXPECT_GT(looksAtRider(), 0.9999f);
}

// The dashboard as the shipped track wires it: the speedometer needle turns in its own frame on
// the handlebar, the tachometer needle in world terms whatever its dial is turned by, and the boost
// bar stretches along its width.
TEST_F(BikeTrackTest, TheDashboardNeedlesAndBoostBarTakeTheirPoseFromTheRevsAndBoost) {
    loadTrack();
    ASSERT_TRUE(camera_->BikeUI.bikeNeedle);
    ASSERT_TRUE(camera_->BikeUI.tachometerNeedle);
    ASSERT_TRUE(camera_->BikeUI.barShiftGUI);
    engine::Transform& needle = *camera_->BikeUI.bikeNeedle;
    engine::Transform& tachometer = camera_->BikeUI.tachometerNeedle->transform();
    engine::Transform& bar = camera_->BikeUI.barShiftGUI->transform();
    // Turned frames around both needles, so that a local and a world rotation differ.
    bike_->transform().setRotation(engine::Rotation::euler(0.0f, 90.0f, 0.0f));
    ASSERT_TRUE(tachometer.parent());
    // With its dial turned by 30 degrees the needle's local and world rotations differ. A needle
    // turned in the dial's frame would be off by that angle.
    tachometer.parent()->setLocalRotation(engine::Rotation::euler(0.0f, 0.0f, 30.0f));

    // Rotations are compared by the size of their dot product, since a quaternion and its negative
    // stand for the same pose.
    const auto same = [](glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; };
    struct Case {
        float rpm, powerShift;
        float needleYaw, tachometerRoll, barWidth;
    };
    // Both needles fit rpm / 20 - 175. At 4000 that is 25, shown as 25 on the handlebar and as a
    // roll of -25 on the tachometer, which turns the other way. At 8000 it is 225, cut to 200 and
    // to 90. The bar's width is the boost divided by 100.
    for (const Case c : {Case{0.0f, 0.0f, -10.0f, 175.0f, 0.0f}, Case{2000.0f, 50.0f, -10.0f, 75.0f, 0.5f},
                         Case{4000.0f, 100.0f, 25.0f, -25.0f, 1.0f}, Case{5500.0f, 75.0f, 100.0f, -90.0f, 0.75f},
                         Case{8000.0f, 20.0f, 200.0f, -90.0f, 0.2f}}) {
        SCOPED_TRACE(c.rpm);
        bike_->motorRPM = c.rpm;
        bike_->powerShift = c.powerShift;
        camera_->ShowBikeUI();
        EXPECT_TRUE(same(needle.localRotation(), engine::Rotation::euler(0.0f, c.needleYaw, 0.0f)));
        EXPECT_TRUE(same(tachometer.rotation(), engine::Rotation::euler(0.0f, 0.0f, c.tachometerRoll)));
        EXPECT_NEAR(bar.localScale().x, c.barWidth, 1e-6f);
        EXPECT_FLOAT_EQ(bar.localScale().y, 1.0f);
        EXPECT_FLOAT_EQ(bar.localScale().z, 1.0f);
    }
}

// Knocked over on its side or onto its back, one press of the reset key stands the bike on its
// wheels, upright, without a bounce.
TEST_F(BikeTrackTest, OnePressOfTheResetKeyStandsAFallenBikeOnItsWheels) {
    for (const float lying : {90.0f, -90.0f, 180.0f}) {
        SCOPED_TRACE(lying);
        // Loaded again on each pass, so that a bike stood up in one case doesn't affect the next.
        loadTrack();
        const glm::vec3 start = bike_->transform().position();
        bike_->transform().setPositionAndRotation({start.x, 0.4f, start.z}, engine::Rotation::euler(0.0f, 30.0f, lying));
        // The bike gets two seconds to settle where it fell, so the reset starts from rest and not
        // from the middle of a fall.
        seconds(2.0);
        camera_->RestBike();
        float highest = 0.0f;
        ride(3.0, [&] {
            // The highest point is followed through the whole ride, because a bounce would be over
            // by the time the final checks run.
            highest = std::max(highest, bike_->transform().position().y);
            return false;
        });
        EXPECT_NEAR(roll(), 0.0f, 2.0f);
        for (const auto& w : bike_->wheels) EXPECT_TRUE(w.collider->isGrounded()) << w.collider->gameObject().name;
        EXPECT_LT(highest, start.y + 0.5f) << "no bounce";
        EXPECT_LT(glm::length(bike_->myRigidbody->velocity()), 0.5f) << "standing";
    }
}
