// The demo mode on the real binary: `kickstand --headless --autoplay N` plays a mission through the
// menus, rides it and comes back to the menu, with the progress a player would have made.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// The mission is passed as text, so that tests can also hand over "all" or values the game must
// refuse, such as "-1" and "first".
int autoplay(const ScratchDir& data, const std::string& mission, std::string& out) {
    return runGame({"--headless", "--autoplay", mission, "--network", "on", "--log-level", "warning", "--data-dir",
                    data.path().string()},
                   &out);
}

// The prefix ties the match to the start of a demo message, so the same words further along in a
// line do not count.
bool says(const std::string& out, const std::string& line) { return out.find("autoplay: " + line) != std::string::npos; }

// Starts a fresh game on the same directory, so it sees what the demo left on disk and not what it
// held in memory. Call it only after the demo's process has ended.
json storedPrefs(const ScratchDir& data) {
    GameProcess game(data.path());
    json prefs = game.send({{"cmd", "prefs"}})["prefs"];
    game.quit();
    return prefs;
}

}  // namespace

TEST(Autoplay, ANewPlayersFirstMissionIsWonAndItsUnlockSaved) {
    ScratchDir data;
    std::string out;
    ASSERT_EQ(autoplay(data, "0", out), 0) << out;
    // These are looked up one by one, so their order is not checked here. The cash of 150 is the
    // 100 a new player starts with plus 50 for the win.
    for (const std::string step : {"menu", "level selection", "mission 0 chosen", "loading", "mission loaded",
                                   "control selection", "riding ", "result success", "cash 150 xp "})
        EXPECT_TRUE(says(out, step)) << "no step \"" << step << "\" in\n" << out;
    // The menu also appears at the start, hence the search for its last mention. The loop above
    // has shown that both texts occur, so neither position is npos.
    EXPECT_LT(out.find("result success"), out.rfind("autoplay: menu")) << "the menu shows again after the win";
    EXPECT_TRUE(says(out, "simulated ")) << out;
    EXPECT_NE(out.find("peak memory"), std::string::npos) << out;
    json prefs = storedPrefs(data);
    EXPECT_EQ(prefs["unlockedMax"]["value"], 1);
    EXPECT_EQ(prefs["currentLevel"]["value"], 1) << "next moves the player on to mission 1";
    EXPECT_EQ(prefs["totalCash"]["value"], 150) << "the first win pays 50";
}

TEST(Autoplay, SundayCruiseIsWonOnceItIsUnlocked) {
    ScratchDir data;
    {
        // The inner scope ends this game before the demo opens the same saves. A frame runs before
        // the write, so that seeding cannot overwrite the value, and another before quitting.
        GameProcess game(data.path());
        game.send({{"cmd", "frames"}, {"n", 1}});  // past the first-run seeding
        ASSERT_TRUE(game.send({{"cmd", "prefs_set"}, {"key", "unlockedMax"}, {"type", "int"}, {"value", 5}})["ok"]);
        game.send({{"cmd", "frames"}, {"n", 1}});
        ASSERT_EQ(game.quit(), 0);
    }
    std::string out;
    ASSERT_EQ(autoplay(data, "5", out), 0) << out;
    EXPECT_TRUE(says(out, "mission 5 chosen")) << out;
    EXPECT_FALSE(says(out, "control selection")) << "only a new player is asked for the controls\n" << out;
    EXPECT_TRUE(says(out, "result success")) << out;
    EXPECT_EQ(storedPrefs(data)["unlockedMax"]["value"], 6);
}

TEST(Autoplay, RefusesLockedAndMissingMissionsWithoutTouchingProgress) {
    struct Case {
        std::string mission;
        int exitCode;
        std::string says;
    };
    // Exit code 1 stands for a mission that exists but is locked, 2 for an argument that names no
    // mission. The cases share one directory, so progress made by one of them would show in the
    // check at the end.
    const std::vector<Case> cases = {
        {"1", 1, "autoplay: mission 1 is locked"},
        {"19", 2, "autoplay: there is no mission 19: the level list has missions 0 to 18"},
        {"-1", 2, "N is a mission index"},
        {"first", 2, "N is a mission index"},
    };
    ScratchDir data;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        std::string out;
        EXPECT_EQ(autoplay(data, c.mission, out), c.exitCode) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    json prefs = storedPrefs(data);
    // The key may be absent because nothing was ever unlocked, and that counts as 0.
    const int unlocked = prefs.contains("unlockedMax") ? prefs["unlockedMax"]["value"].get<int>() : 0;
    EXPECT_EQ(unlocked, 0);
    EXPECT_EQ(prefs["totalCash"]["value"], 100);
}

// The whole game plays the missions in order until one is not won; the table has a line for each
// mission, and the exit code is 0 exactly when the last line says all were won.
TEST(Autoplay, TheWholeGamePlaysTheMissionsInOrderAndTabulatesThem) {
    ScratchDir data;
    std::string out;
    const int code = autoplay(data, "all", out);
    ASSERT_TRUE(says(out, "whole game: mission 1 of 19")) << out;
    EXPECT_TRUE(says(out, "mission  result  game s    cash    xp  rss MB  peak MB")) << out;
    EXPECT_TRUE(says(out, "      1  won")) << "a new player wins the first ride\n" << out;
    // What the game holds at the menu after the first mission, and its peak so far.
    const std::size_t firstLine = out.find("autoplay:       1  won");
    ASSERT_NE(firstLine, std::string::npos) << out;
    // Skips the ten characters of "autoplay: ", so the first value read is the mission number. The
    // reads follow the header's column order. If a column is missing or not a number, the later
    // values stay 0 and the check on resident fails.
    std::istringstream first(out.substr(firstLine + 10));
    std::string result;
    double mission = 0, seconds = 0, cash = 0, xp = 0, resident = 0, peak = 0;
    first >> mission >> result >> seconds >> cash >> xp >> resident >> peak;
    EXPECT_GT(resident, 1.0) << out;
    EXPECT_GE(peak, resident) << out;
    // The table counts missions from 1 to 19, while --autoplay takes an index from 0 to 18.
    for (int m = 1; m <= 19; ++m) {
        const std::string number = std::to_string(m);
        // The number is right-aligned in seven columns: 1 gets six blanks before it, 19 gets five.
        // The search starts at the table's header, so progress lines printed earlier cannot match.
        const std::string line = "autoplay: " + std::string(7 - number.size(), ' ') + number + "  ";
        EXPECT_NE(out.find(line, out.find("mission  result")), std::string::npos) << "no line for mission " << m << " in\n" << out;
    }
    const bool allWon = says(out, "won 19 of 19 missions");
    // How many missions the demo wins is left open. Only the agreement between the summary and the
    // exit code is checked.
    EXPECT_EQ(code, allWon ? 0 : 1) << out;
    EXPECT_LT(out.find("won "), out.rfind("simulated ")) << "the summary comes last\n" << out;
    EXPECT_GE(storedPrefs(data)["unlockedMax"]["value"].get<int>(), 1) << "the first win is kept";
}
