/*
 * Plays a test scene in the real binary and follows its cut-scene through the console, first at
 * about 3 s of its 6, then after a skip. The same clock and active flags are read on both sides of
 * the skip, so the order matters: the Lamp has to be seen off first for its being on to show that
 * the skip did it.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

using nlohmann::json;

// The test scene's cut-scene plays from the start, and its skip operation, called as a content
// binding would call it, ends it with its signals fired.
TEST(CutSceneConsole, ReportsThePlayAndSkipsToTheEnd) {
    ScratchDir data;
    GameProcess game(data.path(), {"--scene-file", std::string(KICKSTAND_ASSETS_DIR) + "/scenes/tests/CutSceneTest.json"});
    game.send({{"cmd", "frames"}, {"n", 1}});
    json play = game.send({{"cmd", "cutscene"}, {"path", "/CutScene"}});
    ASSERT_TRUE(play["ok"]) << play.dump();
    EXPECT_TRUE(play["playing"]);
    EXPECT_FLOAT_EQ(play["duration"].get<float>(), 6.0f);

    game.send({{"cmd", "seconds"}, {"s", 3.0}});
    play = game.send({{"cmd", "cutscene"}, {"path", "/CutScene"}});
    // The margin of 0.05 s is three frames at 60 per second, which covers the frame run before
    // these 3 s.
    EXPECT_NEAR(play["time"].get<float>(), 3.0f, 0.05f);
    EXPECT_FALSE(game.send({{"cmd", "active"}, {"path", "/Bike/Lamp"}})["activeSelf"]);

    json skip = game.send({{"cmd", "call"}, {"path", "/CutScene"}, {"component", "CutScene"}, {"method", "skip"}, {"args", json::array()}});
    EXPECT_TRUE(skip["ok"]) << skip.dump();
    play = game.send({{"cmd", "cutscene"}, {"path", "/CutScene"}});
    EXPECT_FALSE(play["playing"]);
    // A skip moves the clock to the full duration instead of leaving it near 3 s.
    EXPECT_FLOAT_EQ(play["time"].get<float>(), 6.0f);
    EXPECT_TRUE(game.send({{"cmd", "active"}, {"path", "/Bike/Lamp"}})["activeSelf"]);
    EXPECT_TRUE(game.send({{"cmd", "active"}, {"path", "/Bike/Rider"}})["activeSelf"]);
    EXPECT_FALSE(game.send({{"cmd", "active"}, {"path", "/CutScene/Actor"}})["activeSelf"]);

    json wrong = game.send({{"cmd", "cutscene"}, {"path", "/Bike"}});
    EXPECT_FALSE(wrong["ok"]);
    EXPECT_EQ(wrong["error"], "no cut-scene at /Bike");
    EXPECT_EQ(game.quit(), 0);
}
