// Ads end to end on the real binary: a house-ad network that answers in a twentieth of a second,
// a consent already given, and short ads, so each flow takes a few seconds of game time.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

using nlohmann::json;

namespace {

// The stream is a temporary, so the file is written out and closed when the statement ends. The
// tests call this before they construct the GameProcess on the same directory, so the game finds
// the whole file when it starts.
void quickNetwork(const ScratchDir& data) {
    std::ofstream(data.path() / "adnetwork.json")
        << R"({"consent": "accept", "latency": 0.05, "interstitialSeconds": 1, "rewardedSeconds": 1, "rewardedCloseSeconds": 0.5})";
}

// Game time in small steps until `done` holds; the network answers on real time, so the wait
// gives up after as much real time as well, 10 s at least.
bool until(GameProcess& g, const std::function<bool()>& done, double seconds = 10) {
    // Both clocks must run out before the wait ends, since the loop joins them with "or". With
    // seconds = 3 the game-time part is spent after about 30 steps, yet the loop goes on until 10
    // s of real time are over. `seconds` is therefore a least wait and does not cap the game time
    // that passes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(seconds, 10.0));
    for (double t = 0; t < seconds || std::chrono::steady_clock::now() < giveUp; t += 0.1) {
        // Asking before stepping means a condition that already holds costs no game time. `done`
        // runs once per step, so it has to bear being called again and again.
        if (done()) return true;
        g.send({{"cmd", "seconds"}, {"s", 0.1}});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The last step came after the last question, so the condition gets one more look.
    return done();
}

// field() returns a null json when the read fails, and null is not equal to true, so a failed read
// counts as not loaded and also marks the test as failed.
bool rewardedLoaded(GameProcess& g) { return field(g, "/AdsRespnseHandle", "AdsRespnseHandle", "isRewardedAdLoaded") == true; }
// Null means no ad is on the screen. Otherwise this is an object with entries such as "kind" and
// "paid". Asking a null result for ["kind"] gives null again instead of throwing, so callers may
// compare it without checking first.
json showing(GameProcess& g) { return g.send({{"cmd", "ads"}})["showing"]; }
// A key that was never saved counts as 0, the same as a stored 0.
int pref(GameProcess& g, const std::string& key) {
    const json prefs = g.send({{"cmd", "prefs"}})["prefs"];
    return prefs.contains(key) ? prefs[key].value("value", 0) : 0;
}

// A new player's first ride asks for the controls with the game held still; manual riding it is.
void chooseControls(GameProcess& g) {
    // The ASSERTs here leave only this function, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    json controls = g.send({{"cmd", "find"}, {"component", "AutoManualController"}});
    ASSERT_EQ(controls["paths"].size(), 1u) << controls.dump();
    const std::string panel = field(g, controls["paths"][0], "AutoManualController", "controlSelectionPanel");
    // The panel is looked at only once no ad is showing. It may not be up at all, and then nothing
    // is clicked.
    ASSERT_TRUE(until(g, [&] { return showing(g).is_null(); }));
    if (active(g, panel)) click(g, panel + "/Manual");
    g.send({{"cmd", "frames"}, {"n", 2}});
}

}  // namespace

TEST(AdsFlow, ALockedMissionIsUnlockedByARewardedAdInTheLevelList) {
    ScratchDir data;
    quickNetwork(data);
    GameProcess g(data.path());
    ASSERT_TRUE(waitForScene(g, 0, 10));
    // The ad must be loaded before the list is opened, because the unlock button is expected to be
    // usable as soon as the locked entry is chosen.
    ASSERT_TRUE(until(g, [&] { return rewardedLoaded(g); }));
    click(g, "/MenuCanvas/MainMenuPanel/SoloRide");
    ASSERT_TRUE(until(g, [&] { return showing(g).is_null(); })) << "the solo ride's interstitial closes by itself";
    // Entries count from 0, so Entry1 is the second mission, which is still locked while
    // unlockedMax is 0.
    click(g, kList + "LevelList/Viewport/Content/Row/Entry1");
    g.send({{"cmd", "frames"}, {"n", 2}});
    ASSERT_TRUE(active(g, kList + "UnlockButton"));
    EXPECT_EQ(g.send({{"cmd", "ui"}, {"path", kList + "UnlockButton/Unlock"}})["interactable"], true);
    click(g, kList + "UnlockButton/Unlock");
    g.send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(showing(g)["kind"], "rewarded");
    EXPECT_EQ(g.send({{"cmd", "scene"}})["timeScale"], 0.0) << "the menu stands still under the ad";
    // Stepping the game plays the ad to its end. The reward shows up as unlockedMax going from 0
    // to 1, which is what makes Entry1 playable below.
    ASSERT_TRUE(until(g, [&] { return pref(g, "unlockedMax") == 1; }));
    g.send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_FALSE(active(g, kList + "LevelList/Viewport/Content/Row/Entry1/Lock"));
    EXPECT_TRUE(active(g, kList + "GoButton"));
    EXPECT_EQ(field(g, "/AdsRespnseHandle", "AdsRespnseHandle", "canGiveReward"), false) << "the reward is taken";
    EXPECT_EQ(g.quit(), 0);
}

TEST(AdsFlow, AFailedMissionSkippedByARewardedAdUnlocksTheNext) {
    ScratchDir data;
    quickNetwork(data);
    GameProcess g(data.path(), {"--scene", "1"});
    ASSERT_TRUE(waitForScene(g, 1, 10));
    // Both have to hold in the same poll: a rewarded ad ready for the skip, and no other ad left
    // on the screen.
    ASSERT_TRUE(until(g, [&] { return rewardedLoaded(g) && showing(g).is_null(); }));
    ASSERT_NO_FATAL_FAILURE(chooseControls(g));
    // The mission is failed by calling the manager's method directly, so the test needs no riding
    // to reach the failure panel.
    json lost = g.send({{"cmd", "call"}, {"path", "/GamePlayManager"}, {"component", "GamePlayManager"}, {"method", "failed"}});
    ASSERT_TRUE(lost["ok"]) << lost.dump();
    const std::string skip = "/PanelsCanvas/FailedPanel/Box/Skip";
    EXPECT_EQ(g.send({{"cmd", "ui"}, {"path", skip}})["interactable"], true) << "a loaded rewarded ad offers the skip";
    click(g, skip);
    g.send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(showing(g)["kind"], "rewarded");
    ASSERT_TRUE(waitForScene(g, 0, 15)) << "the skip returns to the level list";
    // Mission 0 was skipped, not won, yet both values move from 0 to 1: mission 1 is open and also
    // chosen.
    EXPECT_EQ(pref(g, "unlockedMax"), 1);
    EXPECT_EQ(pref(g, "currentLevel"), 1) << "the next mission is chosen";
    g.send({{"cmd", "frames"}, {"n", 3}});
    EXPECT_TRUE(active(g, "/MenuCanvas/LevelsPanel"));
    EXPECT_EQ(g.quit(), 0);
}

TEST(AdsFlow, ANewPlayersFirstRideShowsAnInterstitialThatCloses) {
    ScratchDir data;
    quickNetwork(data);
    GameProcess g(data.path(), {"--scene", "1"});
    ASSERT_TRUE(waitForScene(g, 1, 10));
    // Without a loaded interstitial the restart below would have nothing to show.
    ASSERT_TRUE(until(g, [&] { return field(g, "/AdsRespnseHandle", "AdsRespnseHandle", "isInsterstitialAdLoaded") == true; }));
    // The first ride asks again when the mission restarts, now that an ad is there.
    json again = g.send({{"cmd", "call"}, {"path", "/GamePlayManager"}, {"component", "GamePlayManager"}, {"method", "rePlayLevel"}});
    ASSERT_TRUE(again["ok"]) << again.dump();
    bool seen = false;
    // The interstitial is set to one second, so the poll looks for it between steps of 0.1 s and
    // remembers that it was seen.
    ASSERT_TRUE(until(g, [&] {
        seen = seen || showing(g)["kind"] == "interstitial";
        return seen;
    }));
    ASSERT_TRUE(until(g, [&] { return showing(g).is_null(); }, 3)) << "headless, it closes by itself";
    EXPECT_EQ(pref(g, "unlockedMax"), 0) << "still a new player";
    EXPECT_EQ(g.quit(), 0);
}

// A new player in a headless run: the consent form waits for its answer, and the console tries the
// network's other paths.
TEST(AdsFlow, TheConsoleAnswersTheConsentFormAndDrivesTheNetwork) {
    ScratchDir data;
    // No adnetwork.json is written here, so consent is still unanswered and the form can be seen
    // waiting.
    GameProcess g(data.path());
    ASSERT_TRUE(waitForScene(g, 0, 10));
    json state = g.send({{"cmd", "ads"}});
    ASSERT_TRUE(state["ok"]) << state.dump();
    EXPECT_EQ(state["consent"]["formWaiting"], true) << "the first start asks for consent";
    EXPECT_EQ(state["initialised"], false);

    // The misspelt key is deliberate: an unknown option must be refused, with its name quoted in
    // the error.
    json bad = g.send({{"cmd", "ads"}, {"fil", 1}});
    EXPECT_EQ(bad["ok"], false);
    EXPECT_NE(bad["error"].get<std::string>().find("\"fil\""), std::string::npos) << bad.dump();
    EXPECT_EQ(g.send({{"cmd", "ads"}, {"fill", 2}})["ok"], false) << "fill is a share";

    // One command answers the form and sets up the network. The thirty-second ad leaves ample time
    // to find it unpaid after one second, so that the reward can only come from earnNow.
    json declined = g.send({{"cmd", "ads"}, {"consent", "decline"}, {"latency", 0.05}, {"rewardedSeconds", 30}});
    EXPECT_EQ(declined["consent"]["choice"], "declined");
    ASSERT_TRUE(until(g, [&] { return rewardedLoaded(g); })) << "declining still runs the ads, unpersonalised";

    g.send({{"cmd", "call"}, {"path", "/AdsRespnseHandle"}, {"component", "AdsRespnseHandle"}, {"method", "ShowRewardedAd"}});
    g.send({{"cmd", "seconds"}, {"s", 1}});
    EXPECT_EQ(showing(g)["paid"], false) << "thirty seconds to go";
    // Earning comes before closing, so the ad closes with its reward already due, and
    // canGiveReward then turns true. It is polled because the handler may need some frames to hear
    // of it.
    json earned = g.send({{"cmd", "ads"}, {"earnNow", true}});
    EXPECT_EQ(earned["earned"], true);
    json closed = g.send({{"cmd", "ads"}, {"closeNow", true}});
    EXPECT_EQ(closed["closed"], true);
    ASSERT_TRUE(until(g, [&] { return field(g, "/AdsRespnseHandle", "AdsRespnseHandle", "canGiveReward") == true; }));

    json offline = g.send({{"cmd", "ads"}, {"offline", true}});
    EXPECT_EQ(offline["ok"], true);
    // The request is made while the network is offline, which sets the manager's waiting flag.
    // Once the network is back, the flag has to clear without a second request.
    g.send({{"cmd", "call"}, {"path", "/AdManager"}, {"component", "AdManager"}, {"method", "RequestAndLoadInterstitialAd"}});
    g.send({{"cmd", "frames"}, {"n", 3}});
    EXPECT_EQ(field(g, "/AdManager", "AdManager", "isInternetCheckingStart"), true) << "offline, the manager waits";
    g.send({{"cmd", "ads"}, {"offline", false}});
    ASSERT_TRUE(until(g, [&] { return field(g, "/AdManager", "AdManager", "isInternetCheckingStart") == false; }));
    EXPECT_EQ(g.quit(), 0);
}
