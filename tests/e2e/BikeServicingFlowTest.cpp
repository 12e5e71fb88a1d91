// Servicing the parked bike on the real binary, driven through the console as a player's clicks
// and presses would: get off, buy a can in the shop, aim the use control at the oil filler or the
// tank cap, and hold the oil panel's button until the engine is full.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

#include <cmath>

using nlohmann::json;

namespace {

using Vec = std::array<float, 3>;

const std::string kBike = "/PlayerBike";
const std::string kShop = "/ShopPanel/Box/";
const std::string kOilPanel = "/GamePlayUICanvas/GamePlayUI/EngineOilPanel";
const std::string kOilBar = "/GamePlayUICanvas/GamePlayUI/Oil/Bar/Fill";
constexpr float kPi = 3.14159265f;

// Each test gets its own saves and its own game, with the rider already on foot beside the parked
// bike. The object paths are asked from ReferenceManager at each use, because the player's path
// changes when he gets on or off.
class BikeServicing : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<GameProcess>(data_.path());
        GameProcess& g = *game_;
        ASSERT_TRUE(getOffAtTheFirstMissionsStart(g));
    }

    GameProcess& game() { return *game_; }
    std::string player() { return field(game(), "/ReferenceManager", "ReferenceManager", "FpsPlayer"); }
    std::string camera() { return field(game(), "/ReferenceManager", "ReferenceManager", "FpsCamera"); }
    std::string dummy() { return field(game(), "/ReferenceManager", "ReferenceManager", "dummyBike"); }
    void key(const std::string& name, const std::string& state) {
        game().send({{"cmd", "key"}, {"key", name}, {"state", state}});
    }
    void run(double s) { game().send({{"cmd", "seconds"}, {"s", s}}); }
    // Returns the raw json, so the key must exist: converting the null of a missing key to a
    // number throws.
    json pref(const std::string& key) { return game().send({{"cmd", "prefs"}})["prefs"][key]["value"]; }
    float fill(const std::string& bar) { return game().send({{"cmd", "ui"}, {"path", bar}})["fill"].get<float>(); }
    // The fields are written directly, past the component's own logic, so UpdateUIValues is called
    // once both are in place.
    void levels(float fuel, float oil) {
        setField(game(), kBike, "BikeControl", "currentFuel", fuel);
        setField(game(), kBike, "BikeControl", "currentEngineOil", oil);
        game().send({{"cmd", "call"}, {"path", kBike}, {"component", "BikeControl"}, {"method", "UpdateUIValues"},
                     {"args", json::array()}});
    }
    // Row 0 is the oil can and row 1 the fuel can. The purchase has to close the shop by itself,
    // which is checked here because the tests go on to aim and use.
    void buy(int row) {
        click(game(), "/FpsCanvas/ShopButton");
        click(game(), kShop + "MaintenanceTab");
        click(game(), kShop + "MaintenanceList/Row" + std::to_string(row) + "/Buy");
        ASSERT_FALSE(active(game(), "/ShopPanel"));
    }
    // Looks at `target` and presses and releases the use control.
    void useAt(Vec target) {
        // Yaw is 0 along +z and grows towards +x, and pitch is positive upwards. A target 1 to the
        // +x side, 1 ahead in z and level with the eye gives yaw 45 and pitch 0. One straight
        // ahead at 1 and 1 lower gives yaw 0 and pitch -45.
        const Vec eye = position(game(), camera());
        const float flat = std::hypot(target[0] - eye[0], target[2] - eye[2]);
        const float yaw = std::atan2(target[0] - eye[0], target[2] - eye[2]) * 180.0f / kPi;
        const float pitch = std::atan2(target[1] - eye[1], flat) * 180.0f / kPi;
        game().send({{"cmd", "call"}, {"path", camera()}, {"component", "FpsLook"}, {"method", "setYawPitch"},
                     {"args", {yaw, pitch}}});
        // The turned camera gets two frames before Use is called. Use is called on the component
        // itself, so no key is sent.
        game().send({{"cmd", "frames"}, {"n", 2}});
        json a = game().send(
            {{"cmd", "call"}, {"path", camera()}, {"component", "FpsUse"}, {"method", "Use"}, {"args", json::array()}});
        ASSERT_TRUE(a["ok"]) << a.dump();
        game().send({{"cmd", "frames"}, {"n", 2}});
    }
    // The middle of the use box of a service point on the parked bike, which stands upright.
    Vec servicePoint(const std::string& path) {
        // The box centre is in local coordinates, so it is turned by the bike's yaw and added to
        // the point's world position. At yaw 90 a centre of (0.2, 0, 0.5) adds 0.5 to x and takes
        // 0.2 from z. Tilt and scale are left out, as is any turn of the part against the bike, so
        // this fits only points that have none.
        const json box = field(game(), path, "BoxCollider", "center");
        const float cx = box[0].get<float>(), cy = box[1].get<float>(), cz = box[2].get<float>();
        const json euler = game().send({{"cmd", "get"}, {"path", dummy()}, {"component", "Transform"},
                                        {"field", "eulerAngles"}})["value"];
        const float yaw = euler[1].get<float>() * kPi / 180.0f;
        Vec at = position(game(), path);
        at[0] += cx * std::cos(yaw) + cz * std::sin(yaw);
        at[1] += cy;
        at[2] += -cx * std::sin(yaw) + cz * std::cos(yaw);
        return at;
    }

    // Members are destroyed in reverse order, so the game goes before the directory it saves into.
    // Keep data_ first.
    ScratchDir data_;
    std::unique_ptr<GameProcess> game_;
};

TEST_F(BikeServicing, ABoughtOilCanFillsTheEngineWhileTheOilButtonIsHeld) {
    GameProcess& g = game();
    // Oil starts at 20, so the can's 50 makes the 70 expected below.
    levels(80.0f, 20.0f);
    buy(0);
    // Read after the purchase, so that the differences checked at the end come from the servicing
    // alone.
    const int cash = pref("totalCash").get<int>();
    const int xp = pref("currentXPs").get<int>();

    useAt(servicePoint(dummy() + "/MainBody/Engine/EngineoilLid"));
    ASSERT_TRUE(active(g, kOilPanel)) << "the filler took the oil can";
    EXPECT_FLOAT_EQ(field(g, kBike, "BikeControl", "currentEngineOil").get<float>(), 70.0f) << "the can's 50 went in";
    EXPECT_FALSE(active(g, player()));

    g.send({{"cmd", "press"}, {"path", kOilPanel + "/FillButton"}});
    run(1.5);
    // The bar is only bracketed: it must have climbed but not reached 0.7, so that letting go
    // catches it on the way.
    const float climbed = fill(kOilBar);
    EXPECT_GT(climbed, 0.25f);
    EXPECT_LT(climbed, 0.7f);
    g.send({{"cmd", "release"}, {"path", kOilPanel + "/FillButton"}});
    run(0.5);
    EXPECT_NEAR(fill(kOilBar), climbed, 0.011f) << "let go, the bar waits";

    // Pressing again goes on from where the bar stopped. Three seconds are enough to finish, and
    // the panel then closes by itself.
    g.send({{"cmd", "press"}, {"path", kOilPanel + "/FillButton"}});
    run(3.0);
    g.send({{"cmd", "release"}, {"path", kOilPanel + "/FillButton"}});
    EXPECT_FALSE(active(g, kOilPanel));
    EXPECT_EQ(pref("totalCash").get<int>(), cash - 5);
    EXPECT_EQ(pref("currentXPs").get<int>(), xp + 10);
    EXPECT_NEAR(pref("EngineOil").get<float>(), 70.0f, 0.1f) << "less what the idling bike burnt since";
    EXPECT_TRUE(active(g, kBike)) << "back on the bike";
    EXPECT_TRUE(active(g, "/BikeHud/Riding"));
}

TEST_F(BikeServicing, ABoughtFuelCanPoursIntoTheTankWhenTheCapIsUsed) {
    GameProcess& g = game();
    levels(30.0f, 100.0f);
    buy(1);
    const int xp = pref("currentXPs").get<int>();
    const std::string can = player() + "/PickUpObjects/FuelCan";
    // The can's content is read before use, because pouring empties it to 0 and the expected level
    // needs the amount.
    const float litres = field(g, can, "PickupObjectBehaviour", "quantity").get<float>();

    useAt(servicePoint(dummy() + "/MainBody/Tank/FuelCork"));
    EXPECT_FLOAT_EQ(field(g, kBike, "BikeControl", "currentFuel").get<float>(), 30.0f + litres);
    EXPECT_FLOAT_EQ(pref("Fuel").get<float>(), 30.0f + litres);
    EXPECT_FLOAT_EQ(field(g, can, "PickupObjectBehaviour", "quantity").get<float>(), 0.0f);
    EXPECT_FALSE(active(g, player())) << "the tank's close-up";
    run(2.0);
    const float tank = field(g, kBike, "BikeControl", "fuelTankCapacity").get<float>();
    // The bar shows a share of the tank's capacity, so the expected litres are divided by it. The
    // small allowance covers float rounding.
    EXPECT_GE(fill("/GamePlayUICanvas/GamePlayUI/Fuel/Bar/Fill"), (30.0f + litres) / tank - 1e-4f);
    EXPECT_EQ(pref("currentXPs").get<int>(), xp + 10);
    EXPECT_TRUE(active(g, player())) << "on foot again";
}

}  // namespace
