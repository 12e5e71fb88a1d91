/*
 * Runs GamePlayManager through the whole life of a mission: start, success, failure, next, replay,
 * paid skip, loading and pause. Most tests set the stored progress through buildScene, call one of
 * the manager's methods or click its button, then step frames and read back the Prefs, the panels
 * and the active scene. The scene index is the main witness: -1 means the scene built in code is
 * still running, 0 the menu marker and 1 the gameplay marker. Missions are stored as indices from
 * 0, while analytics names count from 1.
 */
#include "GameplayFixture.h"

#include "engine/core/LogCapture.h"

#include <chrono>
#include <thread>

using engine::Prefs;

namespace {

constexpr int kLastMission = 18;  // the loader's 19 missions

}  // namespace

TEST_F(GameplayTest, StartRunsTheGameAndAsksForAnInterstitial) {
    // The clock is stopped first so that a scale of 1 can only come from the manager's start. The
    // ad handler and the log capture also come before buildScene, because the request is made
    // while the scene starts.
    engine::Time::setTimeScale(0.0f);
    addAds(false);
    engine::LogCapture log;
    buildScene(4, 4);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(gameplay->f, 4);
    EXPECT_TRUE(gameplay->successCalled);
    EXPECT_TRUE(log.contains("Interstitial ad requested"));
}

// Only winning the highest unlocked mission raises "unlockedMax", and only by one.
TEST_F(GameplayTest, WinningTheHighestUnlockedMissionUnlocksOnce) {
    struct Case {
        int current, unlocked, expected;
    };
    // Mission 3 with 3 unlocked gives 4, while 3 or 2 with 4 unlocked stays at 4. Winning index 18
    // stores 19, so "unlockedMax" can be one past the last valid index.
    for (const Case c : {Case{3, 3, 4}, Case{3, 4, 4}, Case{2, 4, 4}, Case{kLastMission, kLastMission, 19}}) {
        SCOPED_TRACE(testing::Message() << "mission " << c.current << " with " << c.unlocked << " unlocked");
        buildScene(c.current, c.unlocked);
        gameplay->success();
        EXPECT_EQ(Prefs::getInt("unlockedMax"), c.expected);
        EXPECT_TRUE(successPanel->activeSelf());
        EXPECT_FALSE(hud->activeSelf());
        EXPECT_EQ(gameplay->curLevel, c.current);
        EXPECT_EQ(gameplay->maxLevel, c.unlocked) << "kept from before the unlock, for next";
        // Loading a marker scene clears the objects just built, so the next case does not run
        // beside a second set of managers.
        engine_->loadScene(1);
        frames(1);
    }
}

TEST_F(GameplayTest, ResultEventsCarryTheMissionReadWhenTheSceneStarted) {
    buildScene(4, 9);
    // The stored mission changes after the start, yet the events still say Level_5, which is index
    // 4 plus one. An event that read the Prefs again would say Level_8.
    Prefs::setInt("currentLevel", 7);
    gameplay->success();
    gameplay->failed();
    const std::vector<std::string> expected = {"Level_5_started", "Level_5_completed", "Level_5_failed"};
    EXPECT_EQ(analyticsEvents(), expected);
}

TEST_F(GameplayTest, NextAfterAFirstCompletionCreditsFiftyAndLeavesThreeAndAHalfSecondsLater) {
    buildScene(3, 3);
    Prefs::setInt("totalCash", 240);
    gameplay->success();
    ASSERT_TRUE(continueBtn->click());
    // The 50 is credited on the click itself, 240 + 50 = 290, and not when the count on screen
    // ends. Leaving early therefore loses nothing.
    EXPECT_EQ(Prefs::getInt("totalCash"), 290);
    EXPECT_EQ(Prefs::getInt("currentLevel"), 4);
    EXPECT_EQ(Prefs::getInt("LevelSel"), 1);
    EXPECT_FALSE(ui->cashEarnedText->activeSelf());
    EXPECT_FALSE(ui->cashImage->activeSelf());
    // 3.45 s is 207 frames and 0.1 s is 6 more, so the two checks stand on either side of the 210
    // frames that make 3.5 s.
    seconds(3.45);
    EXPECT_EQ(scene(), -1) << "still on the success panel while the cash counts";
    seconds(0.1);
    EXPECT_EQ(scene(), 0);
    // The total is read again after the count has run, to show that the animation does not credit
    // a second time.
    EXPECT_EQ(Prefs::getInt("totalCash"), 290);
}

TEST_F(GameplayTest, NextAfterAnOlderMissionCreditsNothingAndLeavesAtOnce) {
    buildScene(1, 3);
    Prefs::setInt("totalCash", 240);
    gameplay->success();
    continueBtn->click();
    // No cash is counted for a mission below the highest unlocked one, so two frames are enough
    // for the menu to load.
    frames(2);
    EXPECT_EQ(scene(), 0);
    EXPECT_EQ(Prefs::getInt("totalCash"), 240);
    EXPECT_EQ(Prefs::getInt("currentLevel"), 2);
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 3);
}

TEST_F(GameplayTest, NextCanBePressedOnlyOnce) {
    buildScene(3, 3);
    Prefs::setInt("totalCash", 100);
    gameplay->success();
    EXPECT_TRUE(continueBtn->click());
    // A second press that got through would leave 200 cash and mission 5 instead of 150 and 4.
    EXPECT_FALSE(continueBtn->click());
    EXPECT_EQ(Prefs::getInt("totalCash"), 150);
    EXPECT_EQ(Prefs::getInt("currentLevel"), 4);
}

// After the last mission, or from a stored index outside the list, next goes on with index 1.
TEST_F(GameplayTest, NextFromTheLastMissionOrOutsideTheListGoesToMissionOne) {
    for (const int current : {kLastMission, 25, -3}) {
        SCOPED_TRACE(current);
        buildScene(current, 3);
        // "LevelSel" is cleared first, so finding 0 afterwards shows that this path does not ask
        // for the level selection, unlike an ordinary step to the next mission.
        Prefs::setInt("LevelSel", 0);
        gameplay->success();
        gameplay->nextLevel();
        EXPECT_EQ(Prefs::getInt("currentLevel"), 1);
        EXPECT_EQ(Prefs::getInt("LevelSel"), 0);
        // Besides proving the load, these frames clear the built scene before the next case builds
        // its own.
        frames(2);
        EXPECT_EQ(scene(), 0);
    }
}

TEST_F(GameplayTest, ReplayKeepsTheMissionAndReloadsTheGameplayScene) {
    addAds(false);
    buildScene(5, 7);
    // Capture begins after the scene has started, so the request made at the start cannot be
    // mistaken for the one made by the replay.
    engine::LogCapture log;
    gameplay->rePlayLevel();
    EXPECT_TRUE(log.contains("Interstitial ad requested"));
    frames(2);
    EXPECT_EQ(scene(), 1);
    EXPECT_TRUE(engine::GameObject::find("/GameplayMarker"));
    EXPECT_EQ(Prefs::getInt("currentLevel"), 5);
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 7);
}

TEST_F(GameplayTest, TheLoaderShowsTheReadingProgressAsAFraction) {
    buildScene(0, 0);
    struct Case {
        float progress;
        float fill;
        const char* text;
    };
    // The reading progress is divided by 0.9 and capped at 1: 0.45 gives 0.5, and 1.0 would give
    // 1.11 but shows 100%. The text is not rounded, hence 33.333336% for a third.
    for (const Case c : {Case{0.0f, 0.0f, "0%"}, Case{0.45f, 0.5f, "50%"}, Case{0.3f, 1.0f / 3.0f, "33.333336%"},
                         Case{0.9f, 1.0f, "100%"}, Case{1.0f, 1.0f, "100%"}}) {
        SCOPED_TRACE(c.progress);
        gameplay->showLoadProgress(c.progress);
        EXPECT_FLOAT_EQ(gameplay->loadingBar->fillAmount(), c.fill);
        EXPECT_EQ(gameplay->progressText->text, c.text);
    }
}

TEST_F(GameplayTest, LoadGameHidesTheInstructionAndLoadsBehindTheLoadingPanel) {
    buildScene(2, 2);
    Prefs::setInt("LevelSel", 1);
    // The fixture creates this panel hidden, so it is the scene's start that opened it. Without
    // this check the one after loadGame could pass on a panel that was never shown.
    ASSERT_TRUE(instructionPanel->activeSelf());
    gameplay->loadGame(0);
    EXPECT_FALSE(instructionPanel->activeSelf());
    EXPECT_TRUE(loadingPanel->activeSelf());
    EXPECT_EQ(Prefs::getInt("LevelSel"), 0);
    // The scene file is read on a worker thread: give it real time, however fast the frames run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline turns a load that never finishes into a failed check instead of a hang.
    while (scene() != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    EXPECT_EQ(scene(), 0);
}

TEST_F(GameplayTest, TheSkipButtonFollowsTheRewardedAd) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        addAds(loaded);
        buildScene(2, 2);
        // The button starts in the opposite state, so failed() has to write it in both cases.
        skipBtn->interactable = !loaded;
        gameplay->failed();
        EXPECT_TRUE(failurePanel->activeSelf());
        EXPECT_EQ(skipBtn->interactable, loaded);
        engine_->loadScene(1);
        frames(1);
    }
}

TEST_F(GameplayTest, WithoutAnAdHandlerTheSkipButtonAndTheSkipDoNothing) {
    buildScene(2, 2);
    skipBtn->interactable = false;
    gameplay->failed();
    EXPECT_FALSE(skipBtn->interactable);
    gameplay->UnclockNextLevel();
    // Two seconds is well beyond the half second in which a paid-out skip completes, so a skip
    // that was merely slow would be noticed.
    seconds(2.0);
    EXPECT_EQ(scene(), -1);
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 2);
}

TEST_F(GameplayTest, APaidOutSkipWinsTheMissionAndOpensTheLevelSelectionOnTheNext) {
    auto ads = addAds(true);
    buildScene(2, 2);
    gameplay->failed();
    gameplay->UnclockNextLevel();
    seconds(5.0);
    EXPECT_EQ(scene(), -1) << "no time-out while the ad has not paid out";
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 2);

    // The test sets the flag that stands for the ad's payout. The waiting skip picks it up within
    // the next half second.
    ads->canGiveReward = true;
    seconds(0.5);
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 3);
    EXPECT_EQ(Prefs::getInt("currentLevel"), 3);
    EXPECT_EQ(Prefs::getInt("LevelSel"), 1);
    // The skip clears the flag as it uses it, so one payout unlocks one mission.
    EXPECT_FALSE(ads->canGiveReward);
    EXPECT_FALSE(failurePanel->activeSelf());
    const std::vector<std::string> events = {"Level_3_started", "Level_3_failed", "Level_3_completed"};
    EXPECT_EQ(analyticsEvents(), events);
    frames(2);
    EXPECT_EQ(scene(), 0);
}

// The skip counts missions with the HUD's totalLevels, not the loader's.
TEST_F(GameplayTest, TheSkipGoesToMissionOneAfterTheHudsLastMission) {
    auto ads = addAds(true);
    // Index 9 is the last of the HUD's 10 missions, so the skip wraps to 1 although the loader has
    // more. The win still raises "unlockedMax" to 10.
    buildScene(9, 9);
    ASSERT_EQ(levelManager->totalLevels, 10);
    gameplay->UnclockNextLevel();
    ads->canGiveReward = true;
    seconds(0.6);
    EXPECT_EQ(Prefs::getInt("currentLevel"), 1);
    EXPECT_EQ(Prefs::getInt("unlockedMax"), 10);
}

TEST_F(GameplayTest, ThePauseFlagStopsAndRestartsTheClockAndTheListener) {
    buildScene(0, 0);
    gameplay->SetGameIsPased(true);
    EXPECT_TRUE(gameplay->GameIsPased());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // The listener is paused directly here, so the last check shows that clearing the flag
    // restarts it.
    engine::AudioListener::setPause(true);
    gameplay->SetGameIsPased(false);
    EXPECT_FALSE(gameplay->GameIsPased());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(GameplayTest, TheUnstartedSequencesWaitTheirTimeFirst) {
    buildScene(3, 3);
    // buildScene does not set mainCanvas, so this test supplies one, hidden, for the sequence to
    // show.
    gameplay->mainCanvas = object("MainCanvas", {}, false);
    gameplay->startRoutine(gameplay->waitScreenClose());
    // 1.9 s and then 0.2 s more put the checks on either side of a two-second wait. The second
    // sequence is bracketed in the same way around one second.
    seconds(1.9);
    EXPECT_FALSE(gameplay->mainCanvas->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(gameplay->mainCanvas->activeSelf());
    EXPECT_TRUE(successPanel->activeSelf());

    gameplay->startRoutine(gameplay->scalingZero());
    seconds(0.9);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    seconds(0.2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}
