// Escape (the gamepad's start arrives as the same key) pauses the ride and resumes it on the real
// binary, as the pause and resume buttons do.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

const std::string kPausePanel = "/PanelsCanvas/PausePanel";

TEST(PauseKey, EscapePausesTheRideAndPressedAgainResumesIt) {
    ScratchDir data;
    GameProcess g(data.path());
    ASSERT_TRUE(openFirstMission(g));
    const std::string panel = controlSelectionPanel(g);
    // An empty path would turn the click below into one on "/Manual", so the test ends here
    // instead.
    ASSERT_FALSE(panel.empty()) << "one control selection in the scene";
    click(g, panel + "/Manual");
    g.send({{"cmd", "frames"}, {"n", 2}});
    ASSERT_FALSE(active(g, kPausePanel));
    // The bike must be moving before the pause, or its unchanged position afterwards would prove
    // nothing.
    g.send({{"cmd", "axis"}, {"name", "Vertical"}, {"value", 1.0}});
    g.send({{"cmd", "seconds"}, {"s", 1.0}});

    g.send({{"cmd", "key"}, {"key", "escape"}, {"state", "tap"}});
    g.send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_TRUE(active(g, kPausePanel));
    // Both readings are taken once the panel is up, so the 30 frames that follow can be compared
    // for exact equality, without a tolerance.
    const double pausedAt = gameTime(g);
    const auto bikeAt = position(g, "/PlayerBike");
    g.send({{"cmd", "frames"}, {"n", 30}});
    EXPECT_EQ(gameTime(g), pausedAt) << "game time stands still while paused";
    EXPECT_EQ(position(g, "/PlayerBike"), bikeAt);

    g.send({{"cmd", "key"}, {"key", "escape"}, {"state", "tap"}});
    g.send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_FALSE(active(g, kPausePanel));
    g.send({{"cmd", "frames"}, {"n", 30}});
    // The 2 frames after the second tap and these 30 must together add over 0.4 s, an average
    // above 12.5 ms a frame.
    EXPECT_GT(gameTime(g), pausedAt + 0.4) << "the ride goes on";
    EXPECT_NE(position(g, "/PlayerBike"), bikeAt);
}

}  // namespace
