#include "kits/traffic/RouteFollower.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using kits::traffic::RouteCommand;
using kits::traffic::RouteFollower;

constexpr float kClear = std::numeric_limits<float>::infinity();

// 200 m straight north along x = 0.
std::vector<glm::vec3> straightNorth() { return {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}; }

// North for 60 m, then a right-angle turn east for 60 m.
std::vector<glm::vec3> cornerRight() { return {{0, 0, 0}, {0, 0, 60}, {60, 0, 60}}; }

glm::vec3 heading(float degreesFromNorth) {
    const float a = glm::radians(degreesFromNorth);
    return {std::sin(a), 0.0f, std::cos(a)};
}

TEST(RouteFollowerTest, SteersTowardsTheRouteOnEitherSide) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float headingDegrees;
        int expectedSign;  // of the steer: +1 right, -1 left, 0 straight
    };
    const std::vector<Case> cases{
        {"on the line", {0, 0, 10}, 0.0f, 0},
        {"right of the line", {2, 0, 10}, 0.0f, -1},
        {"left of the line", {-2, 0, 10}, 0.0f, 1},
        {"on the line, turned right", {0, 0, 10}, 30.0f, -1},
        {"on the line, turned left", {0, 0, 10}, -30.0f, 1},
        // Facing away from the route: full lock round towards it.
        {"facing back, route to the right", {0, 0, 10}, 170.0f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RouteFollower follower;
        follower.setRoute(straightNorth());
        const RouteCommand command = follower.update(c.position, heading(c.headingDegrees), 10.0f, kClear);
        if (c.expectedSign == 0) {
            EXPECT_NEAR(command.steer, 0.0f, 1e-3f);
        } else if (c.expectedSign > 0) {
            EXPECT_GT(command.steer, 0.05f);
        } else {
            EXPECT_LT(command.steer, -0.05f);
        }
        EXPECT_LE(std::abs(command.steer), 1.0f);
    }
    RouteFollower follower;
    follower.setRoute(straightNorth());
    EXPECT_EQ(follower.update({0, 0, 10}, heading(170.0f), 10.0f, kClear).steer, -1.0f);
}

TEST(RouteFollowerTest, SlowsBeforeASharpCornerAndNotOnAStraight) {
    RouteFollower straight;
    straight.setRoute(straightNorth());
    straight.update({0, 0, 5}, heading(0), straight.cruiseSpeed, kClear);
    EXPECT_FLOAT_EQ(straight.targetSpeed(), straight.cruiseSpeed);

    RouteFollower corner;
    corner.setRoute(cornerRight());
    // Far from the corner the cruise speed holds ...
    corner.update({0, 0, 0}, heading(0), 5.0f, kClear);
    EXPECT_FLOAT_EQ(corner.targetSpeed(), corner.cruiseSpeed);
    // ... nearer, the speed is brought down in time ...
    const RouteCommand approach = corner.update({0, 0, 38}, heading(0), corner.cruiseSpeed, kClear);
    EXPECT_LT(corner.targetSpeed(), corner.cruiseSpeed - 3.0f);
    EXPECT_GT(approach.back, 0.0f);
    EXPECT_EQ(approach.forward, 0.0f);
    // ... and in it the bike rounds the corner slowly but without stopping.
    corner.update({0, 0, 58}, heading(0), 6.0f, kClear);
    EXPECT_LT(corner.targetSpeed(), 8.0f);
    EXPECT_GT(corner.targetSpeed(), 2.0f);
}

TEST(RouteFollowerTest, BrakesForAnObstacleAndHoldsBehindIt) {
    RouteFollower follower;
    follower.setRoute(straightNorth());
    const RouteCommand open = follower.update({0, 0, 10}, heading(0), 15.0f, kClear);
    EXPECT_GT(open.forward, 0.0f);
    EXPECT_EQ(open.back, 0.0f);

    const RouteCommand close = follower.update({0, 0, 10}, heading(0), 15.0f, 12.0f);
    EXPECT_EQ(close.forward, 0.0f);
    EXPECT_GT(close.back, 0.5f);

    // Stopped behind it: no pedal (the brake pedal at rest would select reverse), the hand brake.
    const RouteCommand held = follower.update({0, 0, 10}, heading(0), 0.2f, follower.stopGap - 1.0f);
    EXPECT_EQ(held.forward, 0.0f);
    EXPECT_EQ(held.back, 0.0f);
    EXPECT_TRUE(held.handBrake);
    EXPECT_FALSE(follower.arrived());
}

// A point-mass bike on the follower's commands: pedals accelerate or brake it, the handlebar
// eases towards the command as the bike's does and turns it like a bicycle.
struct ToyBike {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees from north, positive to the right
    float speed = 0.0f;
    float steer = 0.0f;

    void step(const RouteFollower& f, const RouteCommand& c, float dt) {
        float accel = c.forward * 3.0f - c.back * 7.0f;
        if (c.forward == 0.0f && c.back == 0.0f) accel -= c.handBrake ? 4.0f : 1.0f;
        speed = std::max(0.0f, speed + accel * dt);
        steer += std::clamp(c.steer - steer, -0.07f, 0.07f);
        const float wheel = glm::radians(steer * f.maxSteerAngle / std::max(1.0f, speed / f.steerFadeSpeed));
        yaw += glm::degrees(speed * std::tan(wheel) / f.wheelBase * dt);
        position += heading(yaw) * speed * dt;
    }
};

TEST(RouteFollowerTest, RidesRoundACornerAndStopsAtTheEnd) {
    RouteFollower follower;
    follower.setRoute(cornerRight());
    ToyBike bike;
    const float total = follower.remainingDistance();
    EXPECT_NEAR(total, 120.0f, 1e-3f);
    float farthestOff = 0.0f;
    float lastRemaining = total;
    bool neverBack = true;
    int steps = 0;
    for (; steps < 3000 && !(follower.arrived() && bike.speed == 0.0f); ++steps) {
        const RouteCommand c = follower.update(bike.position, heading(bike.yaw), bike.speed, kClear);
        EXPECT_GE(c.forward, 0.0f);
        EXPECT_LE(c.forward, 1.0f);
        EXPECT_GE(c.back, 0.0f);
        EXPECT_LE(c.back, 1.0f);
        bike.step(follower, c, 0.02f);
        // Off the line: distance to the nearer leg of the L.
        const float offNorth = bike.position.z <= 60.0f ? std::abs(bike.position.x) : 1e9f;
        const float offEast = bike.position.x >= 0.0f ? std::abs(bike.position.z - 60.0f) : 1e9f;
        farthestOff = std::max(farthestOff, std::min(offNorth, offEast));
        neverBack = neverBack && follower.remainingDistance() <= lastRemaining + 1e-4f;
        lastRemaining = follower.remainingDistance();
    }
    EXPECT_TRUE(follower.arrived());
    EXPECT_EQ(bike.speed, 0.0f);
    EXPECT_LT(steps, 3000);
    EXPECT_LT(farthestOff, 2.0f);
    EXPECT_TRUE(neverBack);
    EXPECT_LT(glm::distance(bike.position, glm::vec3(60, 0, 60)), follower.arriveRadius + 3.0f);
    // Arrived, it keeps the bike held.
    EXPECT_TRUE(follower.update(bike.position, heading(bike.yaw), 0.0f, kClear).handBrake);
}

TEST(RouteFollowerTest, NoRouteMeansArrivedAndHeld) {
    RouteFollower follower;
    follower.setRoute({});
    EXPECT_TRUE(follower.arrived());
    EXPECT_EQ(follower.remainingDistance(), 0.0f);
    const RouteCommand c = follower.update({0, 0, 0}, heading(0), 0.0f, kClear);
    EXPECT_EQ(c.forward, 0.0f);
    EXPECT_TRUE(c.handBrake);
}

}  // namespace

// A route whose length overflows, or a speed or place that is not a number, gives a command at once
// instead of walking the route's corners forever.
TEST(RouteFollowerTest, NumbersThatAreNotFiniteStillGiveACommand) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<glm::vec3> route;
        glm::vec3 position;
        float speed;
        float braking;
    };
    const std::vector<Case> cases{
        {"an infinite speed", cornerRight(), {0, 0, 10}, kInf, 4.0f},
        {"a speed that is not a number", cornerRight(), {0, 0, 10}, kNaN, 4.0f},
        {"no braking", cornerRight(), {0, 0, 10}, 10.0f, 0.0f},
        {"a position that is not a number", cornerRight(), {kNaN, 0, kNaN}, 10.0f, 4.0f},
        {"a route too long to measure", {{0, 0, -3e38f}, {0, 0, 3e38f}, {3e38f, 0, 3e38f}}, {0, 0, 10}, kInf, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouteFollower follower;
        follower.braking = c.braking;
        follower.setRoute(c.route);
        const RouteCommand command = follower.update(c.position, heading(0.0f), c.speed, kClear);
        EXPECT_FALSE(command.forward > 1.0f || command.back > 1.0f) << "a command within its range, or none";
    }
}
