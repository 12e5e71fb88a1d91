/*
 * Exercises the main menu from its buttons and stored preferences: the header values, the panels,
 * the timed message line, the loading screen and the way back from the level list. Most tests
 * write the menu scene, load it and click real buttons, then compare active flags and texts. Timed
 * behaviour is measured in simulated frames, apart from the scene load, which also needs real
 * time.
 */
#include "FrontendFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/HeaderValuesUpdate.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuScript.h"

#include <chrono>
#include <string>
#include <thread>

using engine::Button;
using engine::Prefs;
using engine::Text;

// The bar is full at 400 XP: 200 gives 0.5 and 1000 stays at 1. The level shown is "unlockedMax"
// plus one. Cash is seeded with 100 only when the key is absent; a stored 0 is kept, as the last
// row shows.
TEST_F(FrontendTest, HeaderShowsTheStoreAndSeedsAnAbsentCash) {
    struct Case {
        const char* name;
        int xp, unlockedMax, cash;  // cash < 0: absent
        const char* cashText;
        float bar;
        const char* levelText;
    };
    const Case cases[] = {
        {"fresh store", 0, 0, -1, "100", 0.0f, "1"},
        {"200 XP", 200, 0, 250, "250", 0.5f, "1"},
        {"400 XP", 400, 3, 7, "7", 1.0f, "4"},
        {"beyond the bar", 1000, 18, 0, "0", 1.0f, "19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::deleteAll();
        // Zero values are left unwritten, so these rows also check what the header shows for
        // absent keys.
        if (c.xp) Prefs::setInt("currentXPs", c.xp);
        if (c.unlockedMax) Prefs::setInt("unlockedMax", c.unlockedMax);
        if (c.cash >= 0) Prefs::setInt("totalCash", c.cash);

        auto go = engine::GameObject::create("Header");
        // The object stays inactive while its fields are filled, so the header's activation code
        // finds them set when it is switched on below.
        go->setActive(false);
        auto header = go->addComponent<game::HeaderValuesUpdate>();
        header->currentCashText = engine::GameObject::create("Cash")->addComponent<Text>();
        header->currentXPS = engine::GameObject::create("XP")->addComponent<Text>();
        header->currentLevel = engine::GameObject::create("Level")->addComponent<Text>();
        header->xpFillBar = engine::GameObject::create("Bar")->addComponent<engine::Image>();
        go->setActive(true);

        EXPECT_EQ(header->currentCashText->text, c.cashText);
        EXPECT_EQ(Prefs::getInt("totalCash"), c.cash < 0 ? 100 : c.cash);
        EXPECT_EQ(header->currentXPS->text, std::to_string(c.xp));
        EXPECT_FLOAT_EQ(header->xpFillBar->fillAmount(), c.bar);
        EXPECT_EQ(header->currentLevel->text, c.levelText);
    }
}

// The first load uses up the request by setting the key to 0 without deleting it, so the second
// load shows the menu alone.
TEST_F(FrontendTest, LevelSelOpensTheLevelSelectionOnceOnTopOfTheMenu) {
    writeScene(0, menuScene());
    Prefs::setInt("LevelSel", 1);
    loadScene(0);
    EXPECT_TRUE(active("/Canvas/Levels"));
    EXPECT_TRUE(active("/Canvas/MainMenu"));
    EXPECT_TRUE(Prefs::hasKey("LevelSel"));
    EXPECT_EQ(Prefs::getInt("LevelSel"), 0);

    loadScene(0);
    EXPECT_FALSE(active("/Canvas/Levels"));
    EXPECT_TRUE(active("/Canvas/MainMenu"));
}

// The presses come at 0 s and 1 s. At 2.5 s the first message's blanking would be past due, at
// 2.95 s the second text must still stand, and at 3.05 s its own two seconds are over.
TEST_F(FrontendTest, TheLatestMessageStaysTwoSecondsFromItsOwnPress) {
    writeScene(0, menuScene());
    loadScene(0);
    auto message = find<Text>("/Canvas/MainMenu/Message");
    find<Button>("/Canvas/MainMenu/Group")->click();
    EXPECT_EQ(message->text, "Reach rank 20 to unlock Group Ride");
    seconds(1);
    find<Button>("/Canvas/MainMenu/Store")->click();
    EXPECT_EQ(message->text, "Comming Soon!");

    // The first message's blanking was stopped with its sequence.
    seconds(1.5);
    EXPECT_EQ(message->text, "Comming Soon!");
    seconds(0.45);
    EXPECT_EQ(message->text, "Comming Soon!");
    seconds(0.1);
    EXPECT_EQ(message->text, " ");
}

TEST_F(FrontendTest, MenuButtonsSwitchPanelsAndTheCircleTurnsEachPhysicsStep) {
    writeScene(0, menuScene());
    loadScene(0);
    auto circle = engine::GameObject::find("/Canvas/MainMenu/Circle");
    const float before = circle->transform().localEulerAngles().z;

    find<Button>("/Canvas/MainMenu/Settings")->click();
    EXPECT_FALSE(active("/Canvas/MainMenu"));
    EXPECT_TRUE(active("/Canvas/Settings"));
    find<game::MainMenuScript>("/Menu")->CloseSettings();
    EXPECT_TRUE(active("/Canvas/MainMenu"));
    EXPECT_FALSE(active("/Canvas/Settings"));

    find<Button>("/Canvas/MainMenu/MoreGames")->click();
    EXPECT_TRUE(active("/Canvas/MoreGamesPanel"));

    find<Button>("/Canvas/MainMenu/Solo")->click();
    EXPECT_FALSE(active("/Canvas/MainMenu"));
    EXPECT_TRUE(active("/Canvas/Levels"));

    // 1 s is 50 physics steps of 0.02 s: 45 degrees clockwise.
    seconds(1);
    // Clockwise turning lowers z, hence before minus after, wrapped into 0 to 360. Each step turns
    // 0.9 degrees, so the 0.5 tolerance does not hide a missed step. The menu panel is hidden
    // meanwhile, and the circle turns all the same.
    EXPECT_NEAR(std::fmod(before - circle->transform().localEulerAngles().z + 360.0f, 360.0f), 45.0f, 0.5f);
}

TEST_F(FrontendTest, ContinueLoadsTheGameplaySceneWithWholeStepProgress) {
    writeScene(0, menuScene());
    writeGameplayScene();
    writeMission(0);
    loadScene(0);
    find<Button>("/Canvas/MainMenu/Continue")->click();
    EXPECT_TRUE(active("/Canvas/Loading"));
    EXPECT_FALSE(active("/Canvas/MainMenu"));
    EXPECT_FALSE(active("/Canvas/Levels"));

    auto bar = find<engine::Image>("/Canvas/Loading/Bar");
    auto percent = find<Text>("/Canvas/Loading/Percent");
    // The scene file is read on a worker thread: frames go on in real time until it is in.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Until the scene changes, the bar may only read 0 or 1 and the text has to match it. The
    // deadline ends the loop if the load never finishes, and the check after it then fails.
    while (engine_->activeScene().buildIndex != 1 && std::chrono::steady_clock::now() < giveUp) {
        ASSERT_TRUE(bar && percent);
        const bool full = bar->fillAmount() == 1.0f;
        EXPECT_TRUE(bar->fillAmount() == 0.0f || full) << bar->fillAmount();
        EXPECT_EQ(percent->text, full ? "100%" : "0%");
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(engine_->activeScene().buildIndex, 1);
}

// With eight buttons the stored values are 7, 8 and 11: the last valid index, one past it and well
// past it. Closing must return to the menu without an error in each case, but only 7 scrolls to
// the last button.
TEST_F(FrontendTest, ClosingTheMissionListWithTheUnlockedEntryAtOrPastTheButtonsShowsTheMenu) {
    writeScene(0, menuScene());
    loadScene(0);
    auto menu = find<game::MainMenuScript>("/Menu");
    auto list = find<game::LevelSelection>("/Canvas/Levels");
    ASSERT_TRUE(menu && list);
    // The menu scene leaves this field of the menu script unset, so the test lends it the list's
    // own buttons.
    menu->levelsButtons = list->levelsButtons;
    const int count = static_cast<int>(menu->levelsButtons.size());
    ASSERT_GT(count, 1);

    struct Case {
        int unlocked;
        bool snapsToLast;
    };
    for (const Case c : {Case{count - 1, true}, Case{count, false}, Case{count + 3, false}}) {
        SCOPED_TRACE("unlockedMax " + std::to_string(c.unlocked));
        // A new capture in each pass keeps the error count to that pass alone.
        engine::LogCapture log;
        engine::Prefs::setInt("unlockedMax", c.unlocked);
        find<Button>("/Canvas/MainMenu/Solo")->click();
        ASSERT_TRUE(active("/Canvas/Levels"));
        menu->CloseLevelSelectionPanel();
        EXPECT_FALSE(active("/Canvas/Levels"));
        EXPECT_TRUE(active("/Canvas/MainMenu"));
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
        if (c.snapsToLast) {
            // The expected position is asked of the scroll view itself, so the check holds
            // whatever the layout numbers are.
            EXPECT_EQ(list->contentPanel->anchoredPosition,
                      list->scrollRect->anchoredPositionShowing(menu->levelsButtons.back()->transform()));
        }
    }
}
