// A ride with a stop on foot on the real binary, driven through the console as a player's keys
// would drive it: ride, stop, get off, walk to a can, pick it up, carry it, drop it, open a door,
// walk back, get on the parked bike and ride on.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using nlohmann::json;

namespace {

using Vec = std::array<float, 3>;

const std::string kBike = "/PlayerBike";
const std::string kDummy = "/DummyBike";
const std::string kCan = "/World/OnFootProps/StartArea/FuelCan";
const std::string kDoor = "/World/OnFootProps/StartArea/ClubhouseDoor";
const std::string kPump = "/World/Town/Places/GasStation/Pump1";
const std::string kMeterPanel = "/RefuelingMeter/Panel";
constexpr float kPi = 3.14159265f;
// The walker's speed, m/s.
constexpr float kWalkSpeed = 4.0f;

float flatDistance(Vec a, Vec b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

class OnFootRide : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<GameProcess>(data_.path());
        GameProcess& g = *game_;
        ASSERT_TRUE(openFirstMission(g));
        click(g, "/BikeHud/ControlSelection/Manual");
        g.send({{"cmd", "frames"}, {"n", 2}});
        const std::string canvas = field(g, "/ReferenceManager", "ReferenceManager", "FpsCanvas");
        infoText_ = field(g, canvas, "FpsHud", "hitPointInfoText");
        ASSERT_FALSE(infoText_.empty());
    }

    // The player rides under the bike and walks at the root, so his paths are read each time.
    std::string player() { return field(game(), "/ReferenceManager", "ReferenceManager", "FpsPlayer"); }
    std::string camera() { return field(game(), "/ReferenceManager", "ReferenceManager", "FpsCamera"); }

    GameProcess& game() { return *game_; }
    float bikeSpeed() { return field(game(), kBike, "BikeControl", "speed").get<float>(); }
    bool levelFlag(const std::string& name) { return field(game(), "/LevelManager", "LevelManager", name).get<bool>(); }
    void key(const std::string& name, const std::string& state) {
        game().send({{"cmd", "key"}, {"key", name}, {"state", state}});
    }
    void run(double s) { game().send({{"cmd", "seconds"}, {"s", s}}); }

    // Turns the player to face `target`, looking `pitch` degrees up (negative: down).
    void face(Vec target, float pitch) {
        const Vec at = position(game(), player());
        const float yaw = std::atan2(target[0] - at[0], target[2] - at[2]) * 180.0f / kPi;
        json a = game().send({{"cmd", "call"}, {"path", camera()}, {"component", "FpsLook"}, {"method", "setYawPitch"},
                              {"args", {yaw, pitch}}});
        ASSERT_TRUE(a["ok"]) << a.dump();
        game().send({{"cmd", "frames"}, {"n", 2}});
    }
    // Holds W towards `target` until the player is within `stop` metres of it, re-aiming as he goes
    // and taking shorter steps as he comes close, so that he stops short of what he walks to. A
    // player hidden on the way has arrived: what he carried started its task (the nozzle at the
    // filler opens the meter).
    void walkTo(Vec target, float stop) {
        for (int step = 0; step < 60; ++step) {
            if (!active(game(), player())) return;
            const float left = flatDistance(position(game(), player()), target) - stop;
            if (left <= 0.0f) break;
            face(target, 0.0f);
            key("w", "down");
            run(std::clamp(left / kWalkSpeed, 0.05f, 0.25f));
            key("w", "up");
        }
        run(0.3);
        ASSERT_LE(flatDistance(position(game(), player()), target), stop + 0.6f) << "the player walked there";
    }
    void aimAt(Vec target) {
        const Vec eye = position(game(), camera());
        face(target, std::atan2(target[1] - eye[1], flatDistance(eye, target)) * 180.0f / kPi);
    }
    // Looks at `target` and presses and releases the use control.
    void useAt(Vec target) {
        aimAt(target);
        json a = game().send({{"cmd", "call"}, {"path", camera()}, {"component", "FpsUse"}, {"method", "Use"}, {"args", json::array()}});
        ASSERT_TRUE(a["ok"]) << a.dump();
        game().send({{"cmd", "frames"}, {"n", 2}});
    }

    ScratchDir data_;
    std::unique_ptr<GameProcess> game_;
    std::string infoText_;
};

TEST_F(OnFootRide, RideStopGetOffCarryACanOpenADoorAndRideOn) {
    GameProcess& g = game();
    // Ride, then stop: the get-off control shows only once the bike stands.
    key("up", "down");
    run(1.5);
    key("up", "up");
    ASSERT_GT(bikeSpeed(), 5.0f);
    EXPECT_FALSE(active(g, "/GetOffCanvas/GetOff")) << "no getting off at speed";
    key("space", "down");
    for (int i = 0; i < 40 && std::abs(bikeSpeed()) >= 1.0f; ++i) run(0.25);
    key("space", "up");
    run(0.5);
    ASSERT_TRUE(active(g, "/GetOffCanvas/GetOff"));

    // Get off with F: the parked bike stands where the bike stopped.
    const Vec stopped = position(g, kBike);
    ASSERT_TRUE(getOff(g));
    EXPECT_FALSE(active(g, kBike));
    ASSERT_TRUE(active(g, kDummy));
    EXPECT_LT(flatDistance(position(g, kDummy), stopped), 0.05f);
    EXPECT_LT(flatDistance(position(g, player()), stopped), 2.0f) << "he stands beside it";

    // Walk to the can, read what it holds, pick it up and carry it a few steps.
    const Vec can = position(g, kCan);
    walkTo(can, 1.4f);
    aimAt(can);
    EXPECT_EQ(text(g, infoText_), "Gasoline\n7 / 10L");
    useAt(can);
    EXPECT_FALSE(active(g, kCan)) << "picked up: the can left the world";
    EXPECT_TRUE(levelFlag("isHandNotEmpty"));
    EXPECT_EQ(field(g, "/LevelManager", "LevelManager", "currentPickUpID"), 1);
    key("s", "down");
    run(0.6);
    key("s", "up");

    // Drop it (G): a can with the same 7 litres lies in the world again.
    key("g", "tap");
    run(1.0);
    EXPECT_FALSE(levelFlag("isHandNotEmpty"));
    json dropped = field(g, "/ReferenceManager", "ReferenceManager", "dropObjects");
    ASSERT_EQ(dropped.size(), 1u) << dropped.dump();
    EXPECT_FLOAT_EQ(field(g, dropped[0], "Pickable", "quantity").get<float>(), 7.0f);
    aimAt(position(g, dropped[0]));
    EXPECT_EQ(text(g, infoText_), "Gasoline\n7 / 10L") << "the dropped can holds what the carried one did";

    // Open the clubhouse door: it swings open for 2 s, then shut again by itself.
    const Vec door = position(g, kDoor);
    const Vec doorFront = {door[0] + 0.5f, door[1] + 1.0f, door[2] + 1.6f};
    walkTo(doorFront, 0.5f);
    useAt({door[0] + 0.5f, door[1] + 1.2f, door[2]});
    EXPECT_TRUE(field(g, kDoor, "DoorOpen", "playDoorAnimation").get<bool>());
    run(2.1);
    EXPECT_TRUE(field(g, kDoor, "DoorOpen", "isOpen").get<bool>());
    run(2.1);
    EXPECT_FALSE(field(g, kDoor, "DoorOpen", "isOpen").get<bool>());

    // Walk back and get on the parked bike; ride on from where it stood.
    const Vec parked = position(g, kDummy);
    walkTo(parked, 1.6f);
    useAt({parked[0], parked[1] - 0.3f, parked[2]});
    ASSERT_TRUE(active(g, kBike));
    EXPECT_FALSE(active(g, kDummy)) << "hidden while riding";
    EXPECT_FALSE(active(g, player()));
    EXPECT_LT(flatDistance(position(g, kBike), stopped), 0.5f);
    key("up", "down");
    run(1.5);
    key("up", "up");
    EXPECT_GT(bikeSpeed(), 5.0f);
    EXPECT_GT(flatDistance(position(g, kBike), stopped), 2.0f);
    EXPECT_FALSE(active(g, kDummy));
}

// At the gas station: get off beside the pump, take its nozzle, put it back and take it again,
// carry it to the parked bike's filler and the meter opens with an order for the tank, while the
// nozzle goes back to its pump.
TEST_F(OnFootRide, ThePumpsNozzleIsTakenPutBackAndCarriedToTheParkedBikeWhereTheMeterOpens) {
    GameProcess& g = game();
    setField(g, kBike, "Transform", "position", {18.8, 1.0, -157.0});
    setField(g, kBike, "Transform", "eulerAngles", {0, 0, 0});
    run(1.5);
    ASSERT_TRUE(active(g, "/GetOffCanvas/GetOff"));
    ASSERT_TRUE(getOff(g));

    const Vec pump = position(g, kPump);
    const Vec holster = position(g, kPump + "/Holster");
    walkTo({holster[0] + 1.0f, 0.0f, holster[2]}, 0.4f);
    ASSERT_FALSE(active(g, kMeterPanel));
    useAt(holster);
    ASSERT_TRUE(field(g, kPump, "GasPumpScript", "grabbed").get<bool>()) << "the nozzle is taken";
    EXPECT_EQ(field(g, kDummy, "BikeHandler", "_currentGasPump"), kPump);
    run(1.0);
    const std::string hand = field(g, kPump, "GasPumpScript", "handTransform");
    const std::string inHand = hand + "/Nozzle";
    ASSERT_TRUE(active(g, inHand)) << "the nozzle sits in the hand";
    EXPECT_LT(flatDistance(position(g, inHand), position(g, hand)), 0.01f);

    // Using the pump's body puts it back (its holster is off while the nozzle is away); using it
    // again takes it once more.
    useAt({pump[0], pump[1] + 1.2f, pump[2]});
    EXPECT_FALSE(field(g, kPump, "GasPumpScript", "grabbed").get<bool>()) << "the nozzle is put back";
    run(1.0);
    EXPECT_TRUE(active(g, kPump + "/Holster/NozzleRest/Nozzle")) << "back on its holster";
    useAt({pump[0], pump[1] + 1.2f, pump[2]});
    ASSERT_TRUE(field(g, kPump, "GasPumpScript", "grabbed").get<bool>());
    run(1.0);
    ASSERT_TRUE(active(g, inHand));

    // Walking it into the parked bike's filler starts the fill.
    const Vec parked = position(g, kDummy);
    walkTo(parked, 1.0f);
    aimAt({parked[0], parked[1] - 0.1f, parked[2] + 0.25f});
    run(0.5);
    EXPECT_TRUE(active(g, kMeterPanel)) << "the meter opened";
    EXPECT_GT(field(g, "/RefuelingMeter", "RefuelingManager", "fuelOrdered").get<float>(), 0.0f);
    EXPECT_FALSE(active(g, player())) << "the rider makes way for the meter";
    EXPECT_LT(flatDistance(position(g, kPump), pump), 0.01f) << "the pump itself stays put";

    // While the meter runs, the nozzle goes home from the hidden hand.
    run(1.5);
    EXPECT_FALSE(field(g, kPump, "GasPumpScript", "grabbed").get<bool>());
    EXPECT_TRUE(active(g, kPump + "/Holster/NozzleRest/Nozzle")) << "back on its holster";
}

}  // namespace
