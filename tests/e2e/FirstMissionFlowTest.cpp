// A new player's first mission through the menus, on the real binary: fresh store, the header,
// the level list, the gameplay scene behind the loading panel, a win, next, and the saved unlock.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

using nlohmann::json;

TEST(FirstMission, FromAFreshStoreThroughTheMenuToTheUnlockOfTheNext) {
    ScratchDir data;
    {
        GameProcess game(data.path());
        // The first-run seeding happens in the first frames; the header shows its 100 cash only
        // after that.
        game.send({{"cmd", "frames"}, {"n", 3}});
        EXPECT_EQ(text(game, kHeader + "Cash/Value"), "100");
        EXPECT_EQ(text(game, kHeader + "XP/Value"), "0");
        EXPECT_EQ(text(game, kHeader + "Level/Value"), "1");

        click(game, "/MenuCanvas/MainMenuPanel/SoloRide");
        game.send({{"cmd", "frames"}, {"n", 2}});
        // An ASSERT, because the clicks that follow need this panel.
        ASSERT_TRUE(active(game, "/MenuCanvas/LevelsPanel"));
        click(game, kList + "LevelList/Viewport/Content/Row/Entry0");
        game.send({{"cmd", "frames"}, {"n", 2}});
        click(game, kList + "GoButton/Go");
        // One frame only, so that the loading panel is caught before the new scene replaces it.
        game.send({{"cmd", "frames"}, {"n", 1}});
        EXPECT_TRUE(active(game, "/MenuCanvas/LoadingPanel")) << "scene 1 loads behind the loading panel";
        ASSERT_TRUE(waitForScene(game, 1, 10));

        game.send({{"cmd", "seconds"}, {"s", 1.0}});
        ASSERT_TRUE(active(game, "/GamePlayUICanvas/GamePlayUI/InstructionPanel"));
        // The expected text is asked of the game itself, so rewording an instruction does not
        // break the test.
        json instructions = game.send({{"cmd", "call"}, {"path", "/InstructionManager"}, {"component", "InstructionManager"},
                                       {"method", "GetInstructionByIndex"}, {"args", {0}}});
        ASSERT_TRUE(instructions["ok"]) << instructions.dump();
        EXPECT_EQ(text(game, "/GamePlayUICanvas/GamePlayUI/InstructionPanel/Text"), instructions["value"].get<std::string>());

        // Calling success directly stands in for the ride to the goal.
        json won = game.send({{"cmd", "call"}, {"path", "/GamePlayManager"}, {"component", "GamePlayManager"}, {"method", "success"}});
        ASSERT_TRUE(won["ok"]) << won.dump();
        game.send({{"cmd", "seconds"}, {"s", 2.0}});
        ASSERT_TRUE(active(game, "/PanelsCanvas/SuccessPanel"));
        click(game, "/PanelsCanvas/SuccessPanel/Box/Next");
        json next = game.send({{"cmd", "ui"}, {"path", "/PanelsCanvas/SuccessPanel/Box/Next"}});
        EXPECT_EQ(next["interactable"], false) << "next takes one press only";
        // 3.3 s falls just short of the 3.5 s delay, so scene 1 must still be current; the wait
        // after it covers the rest.
        game.send({{"cmd", "seconds"}, {"s", 3.3}});
        EXPECT_EQ(game.send({{"cmd", "scene"}})["index"], 1) << "the menu opens 3.5 s after next, not before";
        ASSERT_TRUE(waitForScene(game, 0, 2));
        game.send({{"cmd", "frames"}, {"n", 3}});

        EXPECT_TRUE(active(game, "/MenuCanvas/LevelsPanel")) << "the level selection opens";
        EXPECT_FALSE(active(game, kList + "LevelList/Viewport/Content/Row/Entry1/Lock")) << "entry 1 is unlocked";
        // The 100 of the fresh store plus 50 gained since.
        EXPECT_EQ(text(game, kList + "Cash/Value"), "150");
        json prefs = game.send({{"cmd", "prefs"}})["prefs"];
        // Entries count from 0: the mission just won was 0, so 1 is the one after it.
        EXPECT_EQ(prefs["currentLevel"]["value"], 1) << "entry 1 is current";
        EXPECT_EQ(prefs["LevelSel"]["value"], 0) << "the request to open the level list is consumed";
        EXPECT_EQ(game.quit(), 0);
    }
    // The first process has quit, and data outlives the block, so this one reads the unlock and
    // the cash from the saved store.
    GameProcess again(data.path());
    json prefs = again.send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["unlockedMax"]["value"], 1);
    EXPECT_EQ(prefs["totalCash"]["value"], 150);
}
