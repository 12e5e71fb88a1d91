// The hunting missions on the real binary: both are won by the demo, which rides to the hunting
// ground, hunts on foot and rides on to the goal; and one is played through the console, where the
// hunter's last dart strikes a fox instead of the deer and the goal then reports a loss.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

const std::string kBike = "/PlayerBike";
const std::string kHunter = "/FpsPlayer";

// A player who has unlocked every mission, starting at `mission`.
void unlockAll(const ScratchDir& data, int mission) {
    GameProcess game(data.path());
    game.send({{"cmd", "frames"}, {"n", 1}});  // past the first-run seeding
    game.send({{"cmd", "prefs_set"}, {"key", "unlockedMax"}, {"type", "int"}, {"value", 18}});
    game.send({{"cmd", "prefs_set"}, {"key", "currentLevel"}, {"type", "int"}, {"value", mission}});
    game.send({{"cmd", "frames"}, {"n", 1}});
    ASSERT_EQ(game.quit(), 0);
}

bool says(const std::string& out, const std::string& line) { return out.find("autoplay: " + line) != std::string::npos; }

class HuntingMissionAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(HuntingMissionAutoplay, IsWonOnFootWithTheBlowGun) {
    ScratchDir data;
    unlockAll(data, 0);
    std::string out;
    const int status = runGame({"--headless", "--autoplay", std::to_string(GetParam()), "--network", "on", "--log-level",
                                "warning", "--data-dir", data.path().string()},
                               &out);
    ASSERT_EQ(status, 0) << out;
    for (const std::string step : {"parked at the hunting ground", "deer down", "meat eaten", "back on the bike",
                                   "arrived at the goal", "result success"})
        EXPECT_TRUE(says(out, step)) << "no step \"" << step << "\" in\n" << out;
    EXPECT_LT(out.find("deer down"), out.find("back on the bike")) << out;
}

INSTANTIATE_TEST_SUITE_P(IntoTheWoodsAndDeepForest, HuntingMissionAutoplay, ::testing::Values(11, 18));

// The hunter stands at the trail facing east; a dart leaves 0.2 m below and 0.22 m right of his eye.
class HuntingByConsole : public ::testing::Test {
protected:
    void SetUp() override {
        unlockAll(data_, 11);
        game_ = std::make_unique<GameProcess>(data_.path(), std::vector<std::string>{"--scene", "1"});
        game().send({{"cmd", "frames"}, {"n", 5}});
    }
    GameProcess& game() { return *game_; }

    std::string animal(const std::string& area, const std::string& kind) {
        const json found = game().send({{"cmd", "find"}, {"component", "AnimalAI"}});
        for (const auto& path : found["paths"]) {
            const std::string p = path.get<std::string>();
            if (p.find("/" + area + "/" + kind) != std::string::npos) return p;
        }
        return {};
    }
    bool goalFlag() { return field(game(), "/GamePlayManager", "GamePlayManager", "isLevelGoalComplete").get<bool>(); }

    // Stands the animal 5 m in front of the hunter, in the dart's line, and fires one dart with the
    // on-screen fire button, pitched down by `pitch` degrees to the animal's body.
    void shoot(const std::string& path, float pitch) {
        const auto feet = position(game(), kHunter);
        setField(game(), path, "Transform", "position", {feet[0] + 5.0f, feet[1], feet[2] - 0.22f});
        game().send({{"cmd", "call"}, {"path", kHunter + "/FpsCamera"}, {"component", "FpsLook"}, {"method", "setYawPitch"},
                     {"args", {90, -pitch}}});
        game().send({{"cmd", "press"}, {"path", "/FpsCanvas/Controls/FireButton"}});
        game().send({{"cmd", "frames"}, {"n", 2}});
        game().send({{"cmd", "release"}, {"path", "/FpsCanvas/Controls/FireButton"}});
        game().send({{"cmd", "seconds"}, {"s", 1.2}});
    }

    ScratchDir data_;
    std::unique_ptr<GameProcess> game_;
};

TEST_F(HuntingByConsole, AFoxHitAfterTheDeerLosesTheMissionAtTheGoal) {
    const std::string deer = animal("Meadow", "Deer");
    const std::string fox = animal("NorthGlade", "Fox");
    ASSERT_FALSE(deer.empty());
    ASSERT_FALSE(fox.empty());
    // Riding into the trail's volume parks the bike and sends the hunter on with the blow gun.
    setField(game(), kBike, "Transform", "position", {-300.0f, 1.0f, 466.0f});
    game().send({{"cmd", "frames"}, {"n", 3}});
    setField(game(), kBike, "Transform", "position", {-300.0f, 1.0f, 470.0f});
    game().send({{"cmd", "seconds"}, {"s", 1.5}});
    ASSERT_TRUE(active(game(), kHunter)) << "on foot at the hunting ground";
    ASSERT_FALSE(active(game(), kBike));
    ASSERT_EQ(field(game(), kHunter + "/FpsCamera/fpsWeapons", "FpsWeapons", "currentWeapon"), 2) << "the blow gun";

    shoot(deer, 4.5f);
    EXPECT_EQ(field(game(), deer, "AnimalAI", "health"), 50);
    EXPECT_TRUE(goalFlag()) << "a deer hit counts";
    setField(game(), deer, "Transform", "position", {-250.0f, 0.0f, 500.0f});  // out of the line
    shoot(fox, 9.5f);
    EXPECT_EQ(field(game(), fox, "AnimalAI", "health"), -10) << "the fox is down";
    EXPECT_FALSE(goalFlag()) << "the last animal hit was no deer";

    // Back on the bike and into the goal at the end of Camp Road.
    game().send({{"cmd", "call"}, {"path", "/BikeManager"}, {"component", "BikeManager"}, {"method", "GetIntoTheBike"}, {"args", json::array()}});
    game().send({{"cmd", "frames"}, {"n", 2}});
    ASSERT_TRUE(active(game(), kBike));
    setField(game(), kBike, "Transform", "eulerAngles", {0, 0, 0});
    for (float z = 474.0f; z <= 494.0f; z += 4.0f) {
        setField(game(), kBike, "Transform", "position", {-298.25f, 1.0f, z});
        game().send({{"cmd", "frames"}, {"n", 2}});
    }
    game().send({{"cmd", "seconds"}, {"s", 4.5}});
    EXPECT_TRUE(active(game(), "/PanelsCanvas/FailedPanel")) << "the goal reports a loss";
    EXPECT_FALSE(active(game(), "/PanelsCanvas/SuccessPanel"));
    EXPECT_EQ(game().quit(), 0);
}

}  // namespace
