/*
 * Checks what a caller sees of the real binary: exit status and printed text for runs that end by
 * themselves, through runGame, and JSON answers from a live GameProcess. Console commands build on
 * each other, since frames run and preferences set earlier in a test still count later in it. Each
 * ScratchDir is declared before the process that uses it, so the directory is removed only after
 * that process is gone.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

using nlohmann::json;

TEST(Executable, RunsSixtyHeadlessFramesAndRejectsBadArguments) {
    ScratchDir data;
    EXPECT_EQ(runGame({"--headless", "--frames", "60", "--network", "on", "--data-dir", data.path().string()}), 0);
    std::string out;
    EXPECT_EQ(runGame({"--headless", "--frames", "-3"}, &out), 2);
    EXPECT_EQ(runGame({"--no-such-option"}, &out), 2);
    // runGame overwrites out on every call, so the search below sees only what --version printed,
    // not the two refusals before it.
    EXPECT_EQ(runGame({"--version"}, &out), 0);
    EXPECT_NE(out.find("kickstand"), std::string::npos);
}

TEST(Executable, AnAssetsFolderWithoutTheGamesContentIsAContentError) {
    ScratchDir data;
    ScratchDir empty;
    std::string out;
    EXPECT_EQ(runGame({"--headless", "--frames", "5", "--network", "on", "--data-dir", data.path().string(), "--assets",
                       empty.path().string()},
                      &out),
              3);
    // runGame joins stderr to stdout, so the message is found whichever of the two it was written
    // to.
    EXPECT_NE(out.find("it is not the game's content"), std::string::npos) << out;
}

TEST(Executable, ContentCheckPassesOnTheShippedContent) {
    std::string out;
    EXPECT_EQ(runGame({"--check-content"}, &out), 0) << out;
}

TEST(Console, AnswersEveryLineAndAdvancesOnlyWhenTold) {
    ScratchDir data;
    GameProcess game(data.path());
    json scene = game.send({{"cmd", "scene"}});
    EXPECT_TRUE(scene["ok"]);
    // Asking for the scene runs no frame, so the count is still 0.
    EXPECT_EQ(scene["frame"], 0);
    json f = game.send({{"cmd", "frames"}, {"n", 5}});
    EXPECT_EQ(f["frame"], 5);
    scene = game.send({{"cmd", "scene"}});
    EXPECT_EQ(scene["index"], 0);
    EXPECT_EQ(scene["name"], "MainMenu");
    json bad = game.sendRaw("this is not json");
    EXPECT_FALSE(bad["ok"]);
    EXPECT_NE(bad["error"].get<std::string>().find("malformed"), std::string::npos);
    EXPECT_FALSE(game.send({{"cmd", "teleport"}})["ok"]);
    EXPECT_FALSE(game.send({{"cmd", "frames"}})["ok"]);
    json s = game.send({{"cmd", "seconds"}, {"s", 1.0}});
    // 5 frames from before plus 1.0 s at 60 frames per second make 65; the refused commands in
    // between, among them a frames without n, added none.
    EXPECT_EQ(s["frame"], 65);
    EXPECT_EQ(game.quit(), 0);
}

TEST(Console, ReadsAndWritesPreferencesThatReachTheDisk) {
    ScratchDir data;
    {
        // The inner block ends this process before a second one opens the same directory, so what
        // is read back has to come from disk.
        GameProcess game(data.path());
        game.send({{"cmd", "frames"}, {"n", 1}});  // past the first-run seeding
        EXPECT_TRUE(game.send({{"cmd", "prefs_set"}, {"key", "totalCash"}, {"type", "int"}, {"value", 150}})["ok"]);
        EXPECT_TRUE(game.send({{"cmd", "prefs_set"}, {"key", "Fuel"}, {"type", "float"}, {"value", 0.1}})["ok"]);
        EXPECT_FALSE(game.send({{"cmd", "prefs_set"}, {"key", "x"}, {"type", "int"}, {"value", "nine"}})["ok"]);
        // The end of a frame hands its changes to the writer.
        game.send({{"cmd", "frames"}, {"n", 1}});
        EXPECT_EQ(game.quit(), 0);
    }
    GameProcess again(data.path());
    json prefs = again.send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["totalCash"]["type"], "int");
    EXPECT_EQ(prefs["totalCash"]["value"], 150);
    EXPECT_FLOAT_EQ(prefs["Fuel"]["value"].get<float>(), 0.1f);
}

TEST(Console, FindsObjectsAndReadsTransformsAndTheLog) {
    ScratchDir data;
    GameProcess game(data.path());
    game.send({{"cmd", "frames"}, {"n", 1}});
    json active = game.send({{"cmd", "active"}, {"path", "/Nowhere"}});
    // A missing path is a plain answer for active, but an error for get, which has no value to
    // return.
    EXPECT_EQ(active["exists"], false);
    json log = game.send({{"cmd", "log"}, {"since", 0}});
    EXPECT_TRUE(log["lines"].is_array());
    EXPECT_TRUE(log["next"].is_number());
    json missing = game.send({{"cmd", "get"}, {"path", "/Nowhere"}, {"component", "Transform"}, {"field", "position"}});
    EXPECT_FALSE(missing["ok"]);
    EXPECT_NE(missing["error"].get<std::string>().find("/Nowhere"), std::string::npos);
    EXPECT_TRUE(game.send({{"cmd", "key"}, {"key", "c"}, {"state", "tap"}})["ok"]);
    EXPECT_TRUE(game.send({{"cmd", "axis"}, {"name", "Vertical"}, {"value", 1.0}})["ok"]);
    EXPECT_FALSE(game.send({{"cmd", "key"}, {"key", "c"}, {"state", "sideways"}})["ok"]);
}
