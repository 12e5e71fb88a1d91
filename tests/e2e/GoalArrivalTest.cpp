// The finish of the first mission on the real binary, ridden with the keyboard through the console:
// only an arrival the right way counts, the result comes 4 seconds after it while the bike is still
// turning to its final heading, and an arrival before the task is done is a loss.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

#include <cmath>

using nlohmann::json;

namespace {

using Vec = std::array<float, 3>;

const std::string kBike = "/PlayerBike";

// The first mission, loaded through the menus for a new player, with the manual layout chosen.
class FirstMissionGoal : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<GameProcess>(data_.path());
        GameProcess& g = *game_;
        ASSERT_TRUE(openFirstMission(g));
        const std::string panel = controlSelectionPanel(g);
        ASSERT_FALSE(panel.empty()) << "one control selection in the scene";
        ASSERT_TRUE(active(g, panel)) << "a new player is asked for the controls";
        click(g, panel + "/Manual");
        g.send({{"cmd", "frames"}, {"n", 2}});

        json goals = g.send({{"cmd", "find"}, {"component", "levelGoalComplete"}});
        ASSERT_EQ(goals["paths"].size(), 1u) << goals.dump();
        goal_ = goals["paths"][0];
        json routes = g.send({{"cmd", "find"}, {"component", "MissionRoute"}});
        ASSERT_EQ(routes["paths"].size(), 1u) << routes.dump();
        route_ = routes["paths"][0];
        waypoints_ = field(g, route_, "MissionRoute", "waypoints");
        ASSERT_FALSE(waypoints_.empty());
        // The way in: from the waypoint before the goal (or the start) to the goal.
        const Vec from = waypoints_.size() >= 2 ? position(g, waypoints_[waypoints_.size() - 2]) : position(g, kBike);
        goalAt_ = position(g, goal_);
        const float dx = goalAt_[0] - from[0], dz = goalAt_[2] - from[2];
        const float length = std::hypot(dx, dz);
        ASSERT_GT(length, 1.0f);
        dir_ = {dx / length, 0, dz / length};
        // The bike has come to rest on the road at its start: that is the height to put it at.
        g.send({{"cmd", "seconds"}, {"s", 1.5}});
        groundY_ = position(g, kBike)[1] + 0.1f;
    }

    GameProcess& game() { return *game_; }

    // Rides the route's waypoints (so the wrong-way warning aims at the goal), then puts the bike
    // at rest `metres` before the goal, facing it, `aside` metres to the right of the goal's line.
    void placeBefore(float metres, float aside = 0.0f) {
        GameProcess& g = game();
        for (std::size_t i = 0; i + 1 < waypoints_.size(); ++i) {
            Vec w = position(g, waypoints_[i]);
            setField(g, kBike, "Transform", "position", {w[0], groundY_, w[2]});
            g.send({{"cmd", "frames"}, {"n", 2}});
        }
        const float yaw = std::atan2(dir_[0], dir_[2]) * 180.0f / 3.14159265f;
        // Right of travel: +x is right of +z.
        const float rightX = dir_[2], rightZ = -dir_[0];
        setField(g, kBike, "Transform", "position",
                 {goalAt_[0] - dir_[0] * metres + rightX * aside, groundY_, goalAt_[2] - dir_[2] * metres + rightZ * aside});
        setField(g, kBike, "Transform", "eulerAngles", {0, yaw, 0});
        g.send({{"cmd", "seconds"}, {"s", 0.5}});
        ASSERT_LT(std::abs(pastGoal() + metres), 3.0f) << "the bike stands where it was put";
    }

    // How far the bike is past the goal along the way in (negative: before it).
    float pastGoal() {
        const Vec p = position(game(), kBike);
        return (p[0] - goalAt_[0]) * dir_[0] + (p[2] - goalAt_[2]) * dir_[2];
    }

    bool levelComplete() { return field(game(), "/GamePlayManager", "GamePlayManager", "isLevelComplete").get<bool>(); }

    void throttle(float amount) { game().send({{"cmd", "axis"}, {"name", "Vertical"}, {"value", amount}}); }

    // Full throttle until the arrival counts (true) or the bike is `beyond` metres past the goal.
    bool rideIn(float beyond, bool* sawWrongWay = nullptr) {
        throttle(1.0f);
        for (double t = 0; t < 30; t += 0.05) {
            game().send({{"cmd", "seconds"}, {"s", 0.05}});
            if (sawWrongWay && field(game(), kBike, "WrongDirMechanism", "isBikeWrongWay").get<bool>()) *sawWrongWay = true;
            if (levelComplete()) {
                throttle(0.0f);
                return true;
            }
            if (pastGoal() > beyond) break;
        }
        throttle(0.0f);
        ride_ = "ended " + std::to_string(pastGoal()) + " m past the goal at speed " +
                field(game(), kBike, "BikeControl", "speed").dump() + ", wrong way " +
                field(game(), kBike, "WrongDirMechanism", "isBikeWrongWay").dump() + ", at " +
                field(game(), kBike, "Transform", "position").dump();
        return false;
    }

    void brakeToAHalt() {
        game().send({{"cmd", "key"}, {"key", "space"}, {"state", "down"}});
        for (double t = 0; t < 15; t += 0.25) {
            game().send({{"cmd", "seconds"}, {"s", 0.25}});
            if (std::abs(field(game(), kBike, "BikeControl", "speed").get<float>()) < 1.0f) break;
        }
        game().send({{"cmd", "key"}, {"key", "space"}, {"state", "up"}});
    }

    ScratchDir data_;
    std::unique_ptr<GameProcess> game_;
    std::string goal_, route_;
    json waypoints_;
    Vec goalAt_{}, dir_{};
    float groundY_ = 0;
    std::string ride_;  // how the last ride in ended, when it did not count
};

}  // namespace

TEST_F(FirstMissionGoal, OnlyTheRightWayCountsAndTheResultComesFourSecondsLaterWhileTheBikeTurns) {
    GameProcess& g = game();
    ASSERT_NO_FATAL_FAILURE(placeBefore(40));
    // The warning aims far behind the bike: riding into the goal is riding the wrong way.
    json start = g.send({{"cmd", "find"}, {"component", "Level1_Start"}});
    ASSERT_EQ(start["paths"].size(), 1u);
    const std::string behind = field(g, start["paths"][0], "Level1_Start", "bikeStartPosition");
    setField(g, behind, "Transform", "position", {goalAt_[0] - dir_[0] * 400, groundY_, goalAt_[2] - dir_[2] * 400});
    setField(g, kBike, "WrongDirMechanism", "destination", behind);
    setField(g, kBike, "WrongDirMechanism", "dist", 360);
    bool sawWrongWay = false;
    EXPECT_FALSE(rideIn(15, &sawWrongWay)) << "the wrong way in does not count";
    EXPECT_TRUE(sawWrongWay) << "the bike rode the wrong way";
    EXPECT_GT(pastGoal(), 0) << "the bike rode through the goal";
    EXPECT_FALSE(active(g, "/PanelsCanvas/SuccessPanel"));
    brakeToAHalt();

    ASSERT_NO_FATAL_FAILURE(placeBefore(40));
    // A slow final turn a quarter turn away, still going when the result is due.
    setField(g, goal_, "levelGoalComplete", "speed", 0.001);
    const std::string heading = field(g, goal_, "levelGoalComplete", "bikeDirectionAfterLevelComplete");
    const float arrivalYaw = std::atan2(dir_[0], dir_[2]) * 180.0f / 3.14159265f;
    setField(g, heading, "Transform", "eulerAngles", {0, arrivalYaw + 90, 0});
    setField(g, kBike, "WrongDirMechanism", "destination", waypoints_.back());
    setField(g, kBike, "WrongDirMechanism", "dist", 1000);
    ASSERT_TRUE(rideIn(25)) << "coming in again the right way counts; the ride " << ride_;
    const double arrival = gameTime(g);
    g.send({{"cmd", "seconds"}, {"s", 3.8 - (gameTime(g) - arrival)}});
    EXPECT_FALSE(active(g, "/PanelsCanvas/SuccessPanel")) << "not before 4 s";
    const float turningBefore = field(g, goal_, "levelGoalComplete", "timeCount").get<float>();
    EXPECT_GT(turningBefore, 0.0f) << "the bike turns meanwhile";
    g.send({{"cmd", "seconds"}, {"s", 4.3 - (gameTime(g) - arrival)}});
    EXPECT_TRUE(active(g, "/PanelsCanvas/SuccessPanel")) << "the result 4 s after arrival";
    const float turning = field(g, goal_, "levelGoalComplete", "timeCount").get<float>();
    EXPECT_GT(turning, turningBefore) << "the turn goes on: the bike has not reached its final heading";
    EXPECT_FALSE(active(g, "/PanelsCanvas/FailedPanel"));
}

TEST_F(FirstMissionGoal, AnArrivalBeforeTheTaskIsDoneIsALossWithoutASkipWhenNoAdsAreThere) {
    GameProcess& g = game();
    setField(g, "/GamePlayManager", "GamePlayManager", "isLevelGoalComplete", false);
    ASSERT_NO_FATAL_FAILURE(placeBefore(40));
    ASSERT_TRUE(rideIn(25)) << "the ride " << ride_;
    g.send({{"cmd", "seconds"}, {"s", 4.3}});
    EXPECT_TRUE(active(g, "/PanelsCanvas/FailedPanel"));
    EXPECT_FALSE(active(g, "/PanelsCanvas/SuccessPanel"));
    // Headless, nobody has answered the consent form, so no ad was ever loaded.
    EXPECT_EQ(field(g, "/AdsRespnseHandle", "AdsRespnseHandle", "isRewardedAdLoaded"), false);
    json skip = g.send({{"cmd", "ui"}, {"path", "/PanelsCanvas/FailedPanel/Box/Skip"}});
    EXPECT_EQ(skip["active"], true);
    EXPECT_EQ(skip["interactable"], false) << "no skip without an ad to watch";
    EXPECT_EQ(field(g, "/GamePlayManager", "GamePlayManager", "isLevelGoalComplete"), false);
}

// The first mission ends at the bus stop: the bike is stopped on the road and turned there to its
// final heading, which faces the shelter beside the road, and never rides into it.
TEST_F(FirstMissionGoal, TheFinalTurnStopsTheBikeShortOfTheBusShelter) {
    GameProcess& g = game();
    const std::string shelter = "/World/Town/Places/BusStop";
    const Vec bench = position(g, shelter + "/Bench");
    ASSERT_NO_FATAL_FAILURE(placeBefore(40));
    ASSERT_TRUE(rideIn(25)) << "the ride " << ride_;
    ASSERT_GT(field(g, kBike, "BikeControl", "speed").get<float>(), 30.0f) << "the bike arrives at speed";
    // The bench's face towards the road, and the wall behind it, stand this far from the road side.
    const float shelterFront = bench[0] - 0.3f;
    float closest = 1e9f;
    Vec at{};
    for (double t = 0; t < 11; t += 0.1) {
        g.send({{"cmd", "seconds"}, {"s", 0.1}});
        const Vec p = position(g, kBike);
        if (shelterFront - p[0] < closest) {
            closest = shelterFront - p[0];
            at = p;
        }
    }
    EXPECT_GT(closest, 1.5f) << "the bike came up to the shelter at " << at[0] << ", " << at[2];
    EXPECT_LT(std::abs(field(g, kBike, "BikeControl", "speed").get<float>()), 1.0f) << "the bike ends at rest";
    const float finalYaw = field(g, field(g, goal_, "levelGoalComplete", "bikeDirectionAfterLevelComplete"), "Transform",
                                 "eulerAngles")[1].get<float>();
    const float yaw = field(g, kBike, "Transform", "eulerAngles")[1].get<float>();
    EXPECT_LT(std::abs(std::remainder(yaw - finalYaw, 360.0f)), 3.0f) << "the bike ends on its final heading";
}

// The goal is the goal's lane and the one beside it: a rider keeping to the left half of Mill Road
// finishes as one on the right half does. The route's line into the goal runs along its right lane.
class FirstMissionGoalAcross : public FirstMissionGoal, public ::testing::WithParamInterface<float> {};

TEST_P(FirstMissionGoalAcross, AnArrivalAnywhereAcrossTheRoadCounts) {
    GameProcess& g = game();
    // Close in, so that no oncoming car stands between the bike and the goal on the left lane.
    ASSERT_NO_FATAL_FAILURE(placeBefore(12, GetParam()));
    ASSERT_TRUE(rideIn(25)) << "the ride " << ride_;
    g.send({{"cmd", "seconds"}, {"s", 4.3}});
    EXPECT_TRUE(active(g, "/PanelsCanvas/SuccessPanel"));
}

// Mill Road's lanes run 1.75 m either side of its middle; the goal stands on the right lane.
INSTANTIATE_TEST_SUITE_P(Lanes, FirstMissionGoalAcross, ::testing::Values(-3.5f, 0.0f, 1.2f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param < -1.0f ? std::string("LeftLane")
                                    : info.param > 0.5f ? std::string("RightEdge")
                                                         : std::string("RightLane");
                         });
