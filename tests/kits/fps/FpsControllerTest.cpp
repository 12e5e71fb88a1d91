/*
 * Drives a first-person player through small built scenes and checks how it stands, walks, climbs,
 * slides, jumps, falls, looks around and bobs its head. Each test puts input on the controller or
 * the look component, lets whole frames pass through the fixture and then reads the position of
 * the feet or the camera. Input stays set until it is changed, so a test that wants the player at
 * rest has to clear it first. Expected values come from the components' own settings where
 * possible, so tuning a speed need not break a test.
 */
#include "FpsFixture.h"

#include "kits/fps/FpsHeadBob.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

class FpsControllerTest : public FpsTest {
protected:
    // A ramp rising towards +z from the ground line z = 2 at `degrees`.
    void ramp(float degrees) {
        const glm::quat tilt = engine::Rotation::euler(-degrees, 0.0f, 0.0f);
        const glm::vec3 up = tilt * glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 along = tilt * glm::vec3(0.0f, 0.0f, 1.0f);
        // The point (0, 0, 2) is the near edge of the top face; the centre lies half the thickness
        // below it and half the length along it. At 25 degrees that gives about y = -0.45 + 4.23 =
        // 3.77 and z = 2 + 0.21 + 9.06 = 11.27.
        box("Ramp", glm::vec3(0.0f, 0.0f, 2.0f) - up * 0.5f + along * 10.0f, {6.0f, 1.0f, 20.0f}, {-degrees, 0.0f, 0.0f});
    }
    // Clears the move input at the end but runs no further frame, so the caller sees the player as
    // the last walking frame left it.
    void walkForward(double s) {
        controller_->setMove({0.0f, 1.0f});
        seconds(s);
        controller_->setMove({0.0f, 0.0f});
    }
};

TEST_F(FpsControllerTest, StandsOnTheGroundAndWalksWhereItFaces) {
    seconds(0.5);
    EXPECT_TRUE(controller_->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
    look_->setYawPitch(90.0f, 0.0f);  // facing +x
    walkForward(1.0);
    EXPECT_NEAR(feet().x, controller_->walkSpeed, 0.2f);
    EXPECT_NEAR(feet().z, 0.0f, 0.01f);
    controller_->setRun(true);
    walkForward(1.0);
    // The second walk starts where the first ended, so the two distances add up.
    EXPECT_NEAR(feet().x, controller_->walkSpeed + controller_->runSpeed, 0.3f);
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
}

TEST_F(FpsControllerTest, ClimbsSlopesAndStepsWithinItsLimitsAndNothingElse) {
    struct Case {
        const char* what;
        float slope;       // degrees, 0 for a block
        float blockHeight;  // metres, for a block across the way from z = 2 on
        bool climbs;
    };
    const Case cases[] = {
        {"gentle slope", 25.0f, 0.0f, true},
        {"slope at 40 degrees", 40.0f, 0.0f, true},
        {"slope too steep", 60.0f, 0.0f, false},
        {"kerb", 0.0f, 0.15f, true},
        {"step at the limit", 0.0f, 0.3f, true},
        {"step too high", 0.0f, 0.55f, false},
        {"wall", 0.0f, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case may have left the player high on an obstacle, so each case starts again
        // from the origin.
        player_->transform().setPosition({0.0f, 0.0f, 0.0f});
        engine::Ref<engine::GameObject> obstacle;
        if (c.slope > 0.0f) ramp(c.slope);
        else box("Block", {0.0f, c.blockHeight * 0.5f, 7.0f}, {6.0f, c.blockHeight, 10.0f});
        obstacle = engine::GameObject::find(c.slope > 0.0f ? "Ramp" : "Block");
        steps(5);
        walkForward(2.0);
        const glm::vec3 at = feet();
        if (c.climbs) {
            EXPECT_GT(at.z, 4.0f);
            // Height of the surface under the feet: at 40 degrees and z = 5 it is 3 * 0.839, about
            // 2.52 m.
            const float ground = c.slope > 0.0f ? (at.z - 2.0f) * std::tan(glm::radians(c.slope)) : c.blockHeight;
            // A round foot on a slope rests a little above the point under its centre.
            const float rest = controller_->radius * (1.0f / std::cos(glm::radians(c.slope)) - 1.0f);
            // Accepts heights from 0.05 below the surface to 0.05 above the full rest height. On a
            // block the slope is 0, so rest is 0 and only the 0.05 remains.
            EXPECT_NEAR(at.y, ground + rest * 0.5f, rest * 0.5f + 0.05f) << "on the surface, neither in it nor above it";
        } else {
            EXPECT_LT(at.z, 2.0f) << "stopped at the foot";
            EXPECT_LT(at.y, controller_->stepOffset);
        }
        engine::Object::destroy(obstacle);
        // Runs a frame after the destroy, before the next case builds on the same spot and looks
        // its obstacle up by name.
        steps(1);
    }
}

TEST_F(FpsControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    box("Wall", {0.0f, 1.5f, 2.0f}, {20.0f, 3.0f, 0.4f});
    look_->setYawPitch(45.0f, 0.0f);
    walkForward(2.0);
    // The wall is 0.4 thick around z = 2, so its near face is at 1.8 and the player's centre has
    // to stay a radius short of that.
    EXPECT_LT(feet().z, 1.8f - controller_->radius + 0.05f) << "never in the wall";
    EXPECT_GT(feet().x, 2.5f) << "slid along it";
}

TEST_F(FpsControllerTest, JumpsAndLandsAndAJumpInTheAirDoesNothing) {
    seconds(0.2);
    controller_->Jump();
    steps(1);
    EXPECT_FALSE(controller_->isGrounded());
    float top = 0.0f;
    for (int i = 0; i < 50; ++i) {
        steps(1);
        top = std::max(top, feet().y);
        // This second jump comes while the player is still in the air; if it counted, the top
        // would rise above the height of a single jump.
        if (i == 5) controller_->Jump();
    }
    // Height of a throw straight up, v * v / (2 * g).
    const float expected = controller_->jumpSpeed * controller_->jumpSpeed / (2.0f * controller_->gravity);
    EXPECT_NEAR(top, expected, 0.1f) << "one jump's height, not two";
    EXPECT_TRUE(controller_->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
}

TEST_F(FpsControllerTest, FallsFromALedgeAndLandsOnTheGroundBelow) {
    box("Ledge", {0.0f, 1.5f, 0.0f}, {4.0f, 3.0f, 4.0f});
    player_->transform().setPosition({0.0f, 3.0f, 0.0f});
    steps(5);
    EXPECT_NEAR(feet().y, 3.0f, 0.03f);
    // The time covers both the walk to the edge at z = 2 and the fall of 3 m after it.
    walkForward(1.5);
    EXPECT_GT(feet().z, 2.0f);
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
    EXPECT_TRUE(controller_->isGrounded());
}

TEST_F(FpsControllerTest, LookTurnsTheBodyAndTiltsTheCameraWithinItsLimits) {
    look_->addLook({90.0f, 0.0f});
    EXPECT_NEAR(player_->transform().forward().x, 1.0f, 1e-4f);
    look_->addLook({0.0f, 200.0f});
    EXPECT_FLOAT_EQ(look_->pitch(), look_->maximumY);
    EXPECT_GT(camera_->transform().forward().y, 0.9f) << "looking up";
    // From the upper limit, -400 overshoots the lower one too, so the pitch ends exactly on
    // minimumY.
    look_->addLook({0.0f, -400.0f});
    EXPECT_FLOAT_EQ(look_->pitch(), look_->minimumY);
    EXPECT_LT(camera_->transform().forward().y, -0.9f);
    EXPECT_NEAR(player_->transform().forward().y, 0.0f, 1e-5f) << "the body stays upright";
    look_->setLookRate({1.0f, 0.0f});
    seconds(0.5);
    // A full stick for half a second adds half of stickRate to the 90 degrees already turned.
    EXPECT_NEAR(look_->yaw(), 90.0f + look_->stickRate * 0.5f, 1.0f);
}

TEST_F(FpsControllerTest, TheHeadBobsAndStepsWhileWalkingAndRestsWhenStanding) {
    auto bob = camera_->addComponent<kits::fps::FpsHeadBob>();
    bob->controller = controller_;
    steps(2);
    const float rest = camera_->transform().localPosition().y;
    controller_->setMove({0.0f, 1.0f});
    float lowest = rest;
    for (int i = 0; i < 50; ++i) {
        steps(1);
        lowest = std::min(lowest, camera_->transform().localPosition().y);
    }
    controller_->setMove({0.0f, 0.0f});
    // Four metres at 0.7 steps a metre.
    EXPECT_GE(bob->footsteps(), 2);
    // The walk makes about 2.8 steps, so two or three are counted depending on where the rounding
    // falls.
    EXPECT_LE(bob->footsteps(), 3);
    EXPECT_LT(lowest, rest - bob->bobAmount * 0.5f);
    const int walked = bob->footsteps();
    seconds(1.0);
    EXPECT_EQ(bob->footsteps(), walked) << "no steps standing still";
    EXPECT_NEAR(camera_->transform().localPosition().y, rest, 1e-3f);
}

TEST_F(FpsControllerTest, ShownAgainThePlayerStandsUprightFacingTheWayItFaced) {
    player_->setActive(false);
    player_->transform().setRotation(engine::Rotation::euler(12.0f, 45.0f, 20.0f));  // leaning with a bike
    player_->setActive(true);
    // No frame runs after the player is shown again, so activation alone must take over the yaw of
    // 45 and drop the lean of 12 and 20 degrees.
    EXPECT_NEAR(look_->yaw(), 45.0f, 2.0f);
    EXPECT_NEAR(player_->transform().up().y, 1.0f, 1e-5f);
}
