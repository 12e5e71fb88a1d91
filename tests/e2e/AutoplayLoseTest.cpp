// The demo losing a mission on purpose on the real binary: `kickstand --headless --autoplay N
// --lose` loses mission N the way its content allows, replays it from the failure panel (or
// restarts it from the pause panel once the rider is dead), loses it again and goes home; nothing
// is saved as won, and a later `--autoplay N` on the same saves wins the mission.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

struct Row {
    int mission;
    std::string way;  // as the demo says it
    bool panel;       // the failure panel shows (the rider's death only stops the game)
    bool thenWin;     // a later demo on the same saves wins it
};

void PrintTo(const Row& row, std::ostream* os) { *os << "mission " << row.mission << " " << row.way; }

int autoplay(const ScratchDir& data, int mission, bool lose, std::string& out) {
    std::vector<std::string> args{"--headless", "--autoplay", std::to_string(mission), "--network", "on",
                                  "--log-level", "warning", "--data-dir", data.path().string()};
    if (lose) args.push_back("--lose");
    return runGame(args, &out);
}

std::size_t count(const std::string& out, const std::string& text) {
    std::size_t n = 0;
    for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}

json storedPrefs(const ScratchDir& data) {
    GameProcess game(data.path());
    json prefs = game.send({{"cmd", "prefs"}})["prefs"];
    game.quit();
    return prefs;
}

int pref(const json& prefs, const std::string& key) { return prefs.contains(key) ? prefs[key].value("value", 0) : 0; }

// A player who has won every mission before `mission`, with the first-run cash.
void unlockUpTo(const ScratchDir& data, int mission) {
    GameProcess game(data.path());
    game.send({{"cmd", "frames"}, {"n", 1}});  // past the first-run seeding
    ASSERT_TRUE(game.send({{"cmd", "prefs_set"}, {"key", "unlockedMax"}, {"type", "int"}, {"value", mission}})["ok"]);
    game.send({{"cmd", "frames"}, {"n", 1}});
    ASSERT_EQ(game.quit(), 0);
}

class AutoplayLose : public testing::TestWithParam<Row> {};

}  // namespace

TEST_P(AutoplayLose, LosesTheMissionTwiceThroughTheButtonsAndALaterDemoWinsIt) {
    const Row& row = GetParam();
    const std::string n = std::to_string(row.mission);
    ScratchDir data;
    ASSERT_NO_FATAL_FAILURE(unlockUpTo(data, row.mission));
    std::string out;
    ASSERT_EQ(autoplay(data, row.mission, true, out), 0) << out;
    EXPECT_EQ(count(out, "autoplay: losing mission " + n + " " + row.way), 2u) << out;
    if (row.panel) {
        EXPECT_EQ(count(out, "autoplay: result failure\n"), 2u) << out;
        EXPECT_EQ(count(out, "autoplay: failure panel: cash "), 2u) << out;
        EXPECT_NE(out.find("autoplay: replay: mission " + n + " started again from the start"), std::string::npos) << out;
    } else {
        EXPECT_EQ(count(out, "autoplay: result failure: the rider is out of the game"), 2u) << out;
        EXPECT_EQ(count(out, "autoplay: game over: the game stands still"), 2u) << out;
        EXPECT_EQ(count(out, "failure panel"), 0u) << out;
        EXPECT_NE(out.find("autoplay: restart: mission " + n + " started again from the start"), std::string::npos) << out;
    }
    EXPECT_NE(out.find("autoplay: lost mission " + n + " " + row.way + " twice as planned"), std::string::npos) << out;
    EXPECT_LT(out.rfind("autoplay: menu"), out.find("twice as planned")) << "home brings the menu back\n" << out;

    json prefs = storedPrefs(data);
    EXPECT_EQ(pref(prefs, "unlockedMax"), row.mission) << "a loss unlocks nothing";
    EXPECT_EQ(pref(prefs, "currentLevel"), row.mission) << "replay and home keep the mission chosen";
    EXPECT_EQ(pref(prefs, "totalCash"), row.panel ? 100 + 2 * 20 : 100) << "the failure panel pays 20 each time; a death nothing";

    if (!row.thenWin) return;
    ASSERT_EQ(autoplay(data, row.mission, false, out), 0) << out;
    EXPECT_NE(out.find("autoplay: result success"), std::string::npos) << out;
    EXPECT_EQ(pref(storedPrefs(data), "unlockedMax"), row.mission + 1) << "the win after the losses unlocks the next";
}

// One mission for each way of losing; `kickstand --autoplay N --lose` for all nineteen is run by hand
// on the release build. A hunt won takes most of a minute under the sanitizers, so after the
// rider's death the saves are only read: as the other rows show, saves a loss left alone win.
INSTANTIATE_TEST_SUITE_P(EachWay, AutoplayLose,
                         testing::Values(Row{12, "in the lake", true, true}, Row{6, "by leaving its task undone", true, true},
                                         Row{9, "at the third hurdle", true, true},
                                         Row{11, "by the rider's death", false, false}),
                         [](const testing::TestParamInfo<Row>& info) { return "Mission" + std::to_string(info.param.mission); });
