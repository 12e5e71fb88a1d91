// The passenger, camping, hurdle and water missions on the real binary: the demo wins each of them
// from a progress that has it unlocked, through its cut-scene and, at the camp site, by holding the
// build control; and a rider who hits a third hurdle loses the hurdle mission there and then.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

bool says(const std::string& out, const std::string& line) { return out.find("autoplay: " + line) != std::string::npos; }

// A player who has every mission open, at mission `current`.
void unlockAll(const ScratchDir& data, int current) {
    GameProcess game(data.path());
    game.send({{"cmd", "frames"}, {"n", 1}});  // past the first-run seeding
    game.send({{"cmd", "prefs_set"}, {"key", "unlockedMax"}, {"type", "int"}, {"value", 18}});
    game.send({{"cmd", "prefs_set"}, {"key", "currentLevel"}, {"type", "int"}, {"value", current}});
    game.send({{"cmd", "frames"}, {"n", 1}});
    game.quit();
}

class TaskMissionAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(TaskMissionAutoplay, IsWonByTheDemo) {
    ScratchDir data;
    unlockAll(data, 0);
    const std::string mission = std::to_string(GetParam());
    std::string out;
    ASSERT_EQ(runGame({"--headless", "--autoplay", mission, "--network", "on", "--log-level", "warning", "--data-dir",
                       data.path().string()},
                      &out),
              0)
        << out;
    EXPECT_TRUE(says(out, "mission " + mission + " chosen")) << out;
    EXPECT_TRUE(says(out, "result success")) << out;
    if (GetParam() == 9 || GetParam() == 17) {
        EXPECT_TRUE(says(out, "holding the build control")) << out;
        EXPECT_LT(out.find("camp built, riding on"), out.find("result success")) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(PassengerCampHurdlesAndWater, TaskMissionAutoplay, ::testing::Values(3, 14, 4, 16, 8, 9, 17, 12));

TEST(HurdleMission, TheThirdHurdleHitShowsTheFailurePanel) {
    ScratchDir data;
    unlockAll(data, 9);
    GameProcess g(data.path());
    g.send({{"cmd", "frames"}, {"n", 3}});
    click(g, "/MenuCanvas/MainMenuPanel/SoloRide");
    g.send({{"cmd", "frames"}, {"n", 2}});
    click(g, kList + "GoButton/Go");
    ASSERT_TRUE(waitForScene(g, 1, 20));
    g.send({{"cmd", "seconds"}, {"s", 1.5}});
    ASSERT_EQ(g.send({{"cmd", "find"}, {"component", "Level9_Hurdles"}})["paths"].size(), 1u);

    const std::string failed = "/PanelsCanvas/FailedPanel";
    const std::string patch = "/Levels/Level9/Hurdles/Patch1/";
    // The bike set down across a hurdle on the centre line, then back on its lane, three times.
    for (int hurdle : {1, 3, 5}) {
        SCOPED_TRACE(hurdle);
        EXPECT_FALSE(active(g, failed)) << "not before the third hit";
        const auto at = position(g, patch + "Hurdle" + std::to_string(hurdle));
        setField(g, "/PlayerBike", "Transform", "position", {at[0], 1.0f, at[2]});
        g.send({{"cmd", "frames"}, {"n", 3}});
        setField(g, "/PlayerBike", "Transform", "position", {at[0] + 1.75f, 1.0f, at[2] - 6.0f});
        g.send({{"cmd", "frames"}, {"n", 3}});
    }
    EXPECT_EQ(field(g, "/PlayerBike", "BikeControl", "counterToCheckHurdle"), 3);
    EXPECT_TRUE(active(g, failed));
    EXPECT_FALSE(active(g, "/GamePlayUICanvas/GamePlayUI"));
    g.quit();
}

}  // namespace
