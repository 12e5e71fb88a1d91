/*
 * Rides a hand-moved bike past three waypoints and checks which one MissionRoute gives the
 * wrong-way warning as its destination. The fixture's scene is built first, then the waypoints,
 * and each test starts the route with the bike already in place. From there the route's current
 * index and the warning's destination, distance and flag are read after the physics steps.
 */
#include "MissionFixture.h"

#include "game/missions/MissionRoute.h"

#include <vector>

using namespace game;

namespace {

// A route with one corner: north 100 m, east 100 m, then north again to the goal.
class MissionRouteTest : public MissionTest {
protected:
    void SetUp() override {
        buildScene();
        buildContent();
        for (glm::vec3 at : {glm::vec3(0, 0, 100), glm::vec3(100, 0, 100), glm::vec3(100, 0, 200)}) {
            auto point = object("Waypoint", content);
            point->transform().setPosition(at);
            points.push_back(point->transformRef());
        }
    }

    // The bike is placed and the waypoints are set before the step, so the route's first step
    // already works from both.
    engine::Ref<MissionRoute> startRoute(glm::vec3 bikeAt) {
        moveBike(bikeAt);
        auto route = object("Route", content)->addComponent<MissionRoute>();
        route->waypoints = points;
        steps(1);
        return route;
    }

    // Moves the bike 2 m per physics step along the line to `to`; true if no step read as wrong way.
    bool ride(glm::vec3 to) {
        const glm::vec3 from = bike->transform().position();
        // The count is cut to a whole number: 0 to 80 gives 40 steps of 2 m, while a ride shorter
        // than 2 m takes no step and returns true.
        const int n = static_cast<int>(glm::distance(from, to) / 2.0f);
        bool right = true;
        for (int i = 1; i <= n; ++i) {
            moveBike(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            steps(1);
            // One wrong-way step makes the result false for good, but the ride still goes on to
            // `to`.
            right = right && !wrongWay->isBikeWrongWay;
        }
        return right;
    }

    std::vector<engine::Ref<engine::Transform>> points;
};

TEST_F(MissionRouteTest, TheWarningAimsAtEachWaypointInTurnSoTheCornerIsNoWrongWay) {
    auto route = startRoute({0, 0, 0});
    EXPECT_EQ(route->currentWaypoint(), 0);
    EXPECT_EQ(wrongWay->destination.get(), points[0].get());
    EXPECT_FALSE(wrongWay->isBikeWrongWay) << "the first step counts from where the bike stands";

    EXPECT_TRUE(ride({0, 0, 80}));
    EXPECT_EQ(route->currentWaypoint(), 1);
    EXPECT_EQ(wrongWay->destination.get(), points[1].get());
    // About 102 m, from 100 across and 20 along; the tolerance is one step of travel.
    EXPECT_NEAR(wrongWay->dist, glm::distance(glm::vec3(0, 0, 80), glm::vec3(100, 0, 100)), 2.0f);

    EXPECT_TRUE(ride({0, 0, 100}));
    EXPECT_TRUE(ride({100, 0, 100}));
    EXPECT_EQ(route->currentWaypoint(), 2);
    EXPECT_TRUE(ride({100, 0, 190}));
    EXPECT_EQ(route->currentWaypoint(), 2) << "the goal stays the destination";
    EXPECT_EQ(wrongWay->destination.get(), points[2].get());

    EXPECT_FALSE(ride({100, 0, 150})) << "turning back still reads as the wrong way";
}

TEST_F(MissionRouteTest, WaypointsAlreadyWithinReachAreSkipped) {
    auto route = startRoute({0, 0, 90});
    EXPECT_EQ(route->currentWaypoint(), 1);
    EXPECT_EQ(wrongWay->destination.get(), points[1].get());
    EXPECT_NEAR(wrongWay->dist, glm::distance(glm::vec3(0, 0, 90), glm::vec3(100, 0, 100)), 1e-3f);
}

TEST_F(MissionRouteTest, ARiderWhoMissedACornerIsAimedOnFromWhereHeRejoinsTheRoute) {
    auto route = startRoute({0, 0, 0});
    // This passes the first corner 50 m off, too far to reach it; the next ride ends 10 m from the
    // second.
    EXPECT_TRUE(ride({40, 0, 70}));
    EXPECT_FALSE(ride({90, 0, 100})) << "the missed corner lies behind";
    EXPECT_EQ(route->currentWaypoint(), 2);
    EXPECT_EQ(wrongWay->destination.get(), points[2].get());
    EXPECT_TRUE(ride({100, 0, 190})) << "on to the goal the right way";
}

TEST_F(MissionRouteTest, ARouteWithoutWaypointsLeavesTheWarningAlone) {
    auto elsewhere = object("Elsewhere")->transformRef();
    wrongWay->destination = elsewhere;
    engine::LogCapture log;
    // Emptied before startRoute, which hands this list to the route.
    points.clear();
    startRoute({0, 0, 0});
    EXPECT_EQ(wrongWay->destination.get(), elsewhere.get());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "MissionRoute at /Level0/Route: no waypoints"));
}

}  // namespace
