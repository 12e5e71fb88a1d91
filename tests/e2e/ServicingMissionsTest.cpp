// The servicing missions on the real binary: the demo wins each of them from a new player's
// progress with them unlocked, and a gas-station mission is played through the console as a
// player would: ride in, walk to the pump, bring the nozzle to the bike, hold the meter's fill
// button to the order, ride on to the goal.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <string>

using nlohmann::json;

namespace {

using Vec = std::array<float, 3>;

constexpr float kPi = 3.14159265f;
constexpr float kWalkSpeed = 4.0f;  // m/s
const std::string kBike = "/PlayerBike";
const std::string kDummy = "/DummyBike";
const std::string kMeter = "/RefuelingMeter";
const std::string kMeterPanel = "/RefuelingMeter/Panel";

float flatDistance(Vec a, Vec b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

// Missions unlocked up to `highest`, nothing else changed: a new player's 100 cash, and no
// control choice (that is for a player who has won nothing yet).
void unlockUpTo(const ScratchDir& data, int highest) {
    GameProcess game(data.path());
    game.send({{"cmd", "frames"}, {"n", 1}});  // past the first-run seeding
    ASSERT_TRUE(game.send({{"cmd", "prefs_set"}, {"key", "unlockedMax"}, {"type", "int"}, {"value", highest}})["ok"]);
    game.send({{"cmd", "frames"}, {"n", 1}});
    ASSERT_EQ(game.quit(), 0);
}

class ServicingAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(ServicingAutoplay, TheDemoWinsTheMissionThroughItsStop) {
    ScratchDir data;
    unlockUpTo(data, 18);
    std::string out;
    const int mission = GetParam();
    ASSERT_EQ(runGame({"--headless", "--autoplay", std::to_string(mission), "--network", "on", "--log-level", "warning",
                       "--data-dir", data.path().string()},
                      &out),
              0)
        << out;
    EXPECT_NE(out.find("autoplay: result success"), std::string::npos) << out;
    const bool oil = mission == 2 || mission == 13;
    if (oil) {
        EXPECT_NE(out.find("autoplay: holding the oil button"), std::string::npos) << out;
        return;
    }
    for (const std::string step : {"on foot at the pump", "nozzle in hand", "nozzle at the filler", "holding the fill button"})
        EXPECT_NE(out.find("autoplay: " + step), std::string::npos) << "no step \"" << step << "\" in\n" << out;
    std::smatch score;
    ASSERT_TRUE(std::regex_search(out, score, std::regex("meter done: accuracy ([0-9]+)"))) << out;
    EXPECT_GE(std::stoi(score[1]), 8) << "the demo lets go inside the band, close to the order";
}

INSTANTIATE_TEST_SUITE_P(Missions, ServicingAutoplay, ::testing::Values(1, 2, 6, 7, 10, 13, 15));

class GasStationByHand : public ::testing::Test {
protected:
    void SetUp() override {
        // The list opens at the highest unlocked entry: mission 1 is in view.
        unlockUpTo(data_, 1);
        game_ = std::make_unique<GameProcess>(data_.path());
        GameProcess& g = *game_;
        g.send({{"cmd", "frames"}, {"n", 3}});
        click(g, "/MenuCanvas/MainMenuPanel/SoloRide");
        g.send({{"cmd", "frames"}, {"n", 2}});
        click(g, kList + "LevelList/Viewport/Content/Row/Entry1");
        g.send({{"cmd", "frames"}, {"n", 2}});
        click(g, kList + "GoButton/Go");
        ASSERT_TRUE(waitForScene(g, 1, 20));
        g.send({{"cmd", "frames"}, {"n", 3}});
    }

    GameProcess& game() { return *game_; }
    std::string player() { return field(game(), "/ReferenceManager", "ReferenceManager", "FpsPlayer"); }
    std::string camera() { return field(game(), "/ReferenceManager", "ReferenceManager", "FpsCamera"); }
    void key(const std::string& name, const std::string& state) {
        game().send({{"cmd", "key"}, {"key", name}, {"state", state}});
    }
    void run(double s) { game().send({{"cmd", "seconds"}, {"s", s}}); }
    float meter(const std::string& name) { return field(game(), kMeter, "RefuelingManager", name).get<float>(); }
    int pref(const std::string& name) { return game().send({{"cmd", "prefs"}})["prefs"][name]["value"].get<int>(); }

    void face(Vec target, float pitch) {
        const Vec at = position(game(), player());
        const float yaw = std::atan2(target[0] - at[0], target[2] - at[2]) * 180.0f / kPi;
        json a = game().send({{"cmd", "call"}, {"path", camera()}, {"component", "FpsLook"}, {"method", "setYawPitch"},
                              {"args", {yaw, pitch}}});
        ASSERT_TRUE(a["ok"]) << a.dump();
        game().send({{"cmd", "frames"}, {"n", 2}});
    }
    void aimAt(Vec target) {
        const Vec eye = position(game(), camera());
        face(target, std::atan2(target[1] - eye[1], flatDistance(eye, target)) * 180.0f / kPi);
    }
    // Holds W towards `target` until within `stop` metres, re-aiming and taking shorter steps near
    // it; what stands in the way (the bike he walks up to) may hold him a little further off.
    void walkTo(Vec target, float stop) {
        for (int step = 0; step < 60; ++step) {
            const float left = flatDistance(position(game(), player()), target) - stop;
            if (left <= 0.0f) break;
            face(target, 0.0f);
            key("w", "down");
            run(std::clamp(left / kWalkSpeed, 0.05f, 0.25f));
            key("w", "up");
        }
        run(0.3);
        ASSERT_LE(flatDistance(position(game(), player()), target), stop + 1.0f) << "the player walked there";
    }
    // Rides with the throttle key held from `from`, heading `yaw`, until `done` or `seconds` pass.
    void rideFrom(Vec from, float yaw, double seconds, const std::function<bool()>& done) {
        setField(game(), kBike, "Transform", "position", {from[0], from[1], from[2]});
        setField(game(), kBike, "Transform", "eulerAngles", {0, yaw, 0});
        key("up", "down");
        for (double t = 0; t < seconds && !done(); t += 0.25) run(0.25);
        key("up", "up");
    }

    ScratchDir data_;
    std::unique_ptr<GameProcess> game_;
};

TEST_F(GasStationByHand, TheMeterBillsTheFillAndTheRideOnWins) {
    GameProcess& g = game();
    ASSERT_TRUE(active(g, kBike));
    EXPECT_NEAR(field(g, kBike, "BikeControl", "currentFuel").get<float>(), 30.0f, 0.1f) << "the mission starts on 30";
    const int cashBefore = pref("totalCash");
    const int xpBefore = pref("currentXPs");

    // Down Station Road into the station's volume: the cut-scene puts the rider on foot.
    rideFrom({-1.75f, 1.0f, -120.0f}, 180.0f, 20.0, [&] { return !active(g, kBike); });
    ASSERT_FALSE(active(g, kBike)) << "the station stopped the ride";
    EXPECT_TRUE(field(g, "/GamePlayManager", "GamePlayManager", "isLevelGoalComplete").get<bool>());
    for (int i = 0; i < 40 && !active(g, player()); ++i) run(0.25);
    ASSERT_TRUE(active(g, player())) << "the rider is on foot at the pump";

    const std::string pump = "/World/Town/Places/GasStation/Pump1";
    const Vec holster = position(g, pump + "/Holster");
    walkTo({holster[0] - 1.0f, 0.0f, holster[2]}, 0.4f);
    aimAt(holster);
    ASSERT_TRUE(g.send({{"cmd", "call"}, {"path", camera()}, {"component", "FpsUse"}, {"method", "Use"}, {"args", json::array()}})["ok"]);
    g.send({{"cmd", "frames"}, {"n", 2}});
    ASSERT_TRUE(field(g, pump, "GasPumpScript", "grabbed").get<bool>()) << "the nozzle is taken";
    run(1.0);

    const Vec parked = position(g, kDummy);
    walkTo(parked, 1.0f);
    aimAt({parked[0], parked[1] - 0.1f, parked[2] + 0.25f});
    run(0.5);
    ASSERT_TRUE(active(g, kMeterPanel)) << "the nozzle at the filler opens the meter";

    // Hold the fill button until the needle reads the order, then let go.
    const std::string button = kMeterPanel + "/FillButton";
    ASSERT_TRUE(g.send({{"cmd", "press"}, {"path", button}})["ok"]);
    const float order = meter("fuelOrdered");
    ASSERT_GT(order, 0.0f);
    for (int i = 0; i < 2000 && meter("currentFuelAmount") < order - 0.1f; ++i) g.send({{"cmd", "frames"}, {"n", 1}});
    ASSERT_TRUE(g.send({{"cmd", "release"}, {"path", button}})["ok"]);
    g.send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_GE(meter("accuracy"), 8.0f);
    const int bill = field(g, kMeter, "RefuelingManager", "totalEarned").get<int>();
    EXPECT_EQ(bill, static_cast<int>(std::min(meter("currentFuelAmount"), order) * 4.0f));
    for (int i = 0; i < 40 && !active(g, kBike); ++i) run(0.25);
    ASSERT_TRUE(active(g, kBike)) << "the meter put the rider back on the bike";
    EXPECT_EQ(pref("totalCash"), cashBefore - bill) << "the bill is paid";
    EXPECT_EQ(pref("currentXPs"), xpBefore + 10) << "and the fill earns 10 XP";
    EXPECT_FLOAT_EQ(g.send({{"cmd", "prefs"}})["prefs"]["Fuel"]["value"].get<float>(), 80.0f) << "the tank is stored full";
    EXPECT_FLOAT_EQ(field(g, kBike, "BikeControl", "currentFuel").get<float>(), 80.0f);

    // On to the goal at the garage hut: the last stretch of Farm Road.
    const std::string goal = json(g.send({{"cmd", "find"}, {"component", "levelGoalComplete"}})["paths"][0]).get<std::string>();
    const Vec at = position(g, goal);
    const float heading = field(g, goal, "Transform", "eulerAngles")[1].get<float>();
    const float back = 30.0f, radians = heading * kPi / 180.0f;
    rideFrom({at[0] - back * std::sin(radians), 1.0f, at[2] - back * std::cos(radians)}, heading, 20.0,
             [&] { return field(g, "/GamePlayManager", "GamePlayManager", "isLevelComplete").get<bool>(); });
    run(5.0);
    const std::string success = field(g, "/GamePlayManager", "GamePlayManager", "_SuccessDialouge");
    EXPECT_TRUE(active(g, success)) << "the mission is won";
}

}  // namespace
