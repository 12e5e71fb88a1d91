/*
 * Checks what the success and failure panels show and what they do to the stored cash. Each test
 * starts a result through success() or failed() on the gameplay object, lets game time run where a
 * counter matters, then reads the panel's texts and fields and the Prefs entries. A failure payout
 * reaches the store at once while the visible counters take a second or more, so store and display
 * are checked separately.
 */
#include "GameplayFixture.h"

#include "engine/core/LogCapture.h"

using engine::Prefs;

class ResultPanelsTest : public GameplayTest {
protected:
    // Also called by hand in the payout loop after a scene reload, so it has to set both panel
    // references anew.
    void SetUp() override {
        buildScene(3, 3);
        completion = successPanel->addComponent<game::LevelCompletion>();
        completion->progressText = text("Percent", successPanel);
        completion->cashText = text("Cash", successPanel);
        completion->levelAnimCircleMov = object("Circle", successPanel);
        failure = failurePanel->addComponent<game::LevelFailed>();
        failure->progressText = text("Percent", failurePanel);
    }

    engine::Ref<game::LevelCompletion> completion;
    engine::Ref<game::LevelFailed> failure;
};

TEST_F(ResultPanelsTest, TheSuccessPanelCountsToAHundredAndFiftyInTwoSeconds) {
    Prefs::setInt("LevelSel", 1);
    gameplay->success();
    EXPECT_TRUE(header->activeSelf());
    EXPECT_FALSE(wrongWay->activeSelf());
    EXPECT_FALSE(sounds->bikeSounds->activeSelf());
    EXPECT_EQ(Prefs::getInt("LevelSel"), 0);

    seconds(1.0);
    EXPECT_NEAR(std::stoi(completion->progressText->text), 50, 1);
    EXPECT_NEAR(std::stoi(completion->cashText->text), 25, 1);
    // One second holds 50 physics steps, so the circle has turned 50 * 0.9 = 45 degrees clockwise,
    // which reads as 360 - 45 = 315.
    EXPECT_NEAR(completion->levelAnimCircleMov->transform().localEulerAngles().z, 315.0f, 2.0f)
        << "0.9 degrees clockwise every physics step";
    seconds(1.05);
    EXPECT_EQ(completion->progressText->text, "100%");
    EXPECT_EQ(completion->cashText->text, "50");
    seconds(2.0);
    EXPECT_EQ(completion->progressText->text, "100%");
    EXPECT_EQ(completion->cashText->text, "50");
}

TEST_F(ResultPanelsTest, TheCountersStandStillWhileTheGameIsPaused) {
    gameplay->failed();
    seconds(0.5);
    // Kept as a copy, because a reference to the live text would match itself even if the counter
    // moved on.
    const std::string shown = failure->progressText->text;
    engine::Time::setTimeScale(0.0f);
    seconds(2.0);
    EXPECT_EQ(failure->progressText->text, shown);
    engine::Time::setTimeScale(1.0f);
    seconds(1.1);
    EXPECT_EQ(failure->progressText->text, "15%");
}

// The store gets the payout at once, even while the HUD's cash counter still counts an older change.
TEST_F(ResultPanelsTest, TheFailurePanelCreditsItsPayoutOnceWhileTheHudStillCounts) {
    Prefs::setInt("totalCash", 250);
    // Takes 10 from the 250, so the failure payout of 20 must build on the stored 240 and give
    // 260, whatever the HUD shows by then.
    economy->AddAmount(10, 0, true, false);
    seconds(1.0);
    ASSERT_EQ(Prefs::getInt("totalCash"), 240);

    gameplay->failed();
    EXPECT_EQ(Prefs::getInt("totalCash"), 260);
    EXPECT_EQ(failure->currentCash, 240);
    EXPECT_EQ(failure->cashEarned, 20);
    EXPECT_EQ(failure->value, 260);
    EXPECT_FALSE(wrongWay->activeSelf());
    EXPECT_FALSE(sounds->bikeSounds->activeSelf());

    seconds(1.5);
    EXPECT_EQ(failure->progressText->text, "15%");
    seconds(3.0);
    EXPECT_EQ(Prefs::getInt("totalCash"), 260) << "the HUD count settles without writing the store";

    failurePanel->setActive(false);
    failurePanel->setActive(true);
    EXPECT_EQ(Prefs::getInt("totalCash"), 260) << "credited the first time only";
}

TEST_F(ResultPanelsTest, APayoutThatIsNotAPlainIntegerCreditsNothing) {
    bool first = true;
    // In turn: a trailing letter, no text, a sign without digits, a plus sign, a leading space, a
    // fraction, and a number too large for 32 bits.
    for (const char* payout : {"20a", "", "-", "+20", " 20", "2.5", "99999999999"}) {
        SCOPED_TRACE(payout);
        // The payout step runs once per panel, so each further payout needs a fresh scene; the
        // first uses the one the fixture has just built.
        if (!first) {
            engine_->loadScene(1);
            frames(1);
            SetUp();
        }
        first = false;
        Prefs::setInt("totalCash", 240);
        ui->cashEarnedValueOnLevelFailed->text = payout;
        engine::LogCapture log;
        gameplay->failed();
        EXPECT_EQ(Prefs::getInt("totalCash"), 240);
        EXPECT_TRUE(wrongWay->activeSelf()) << "the one-time step stops before the store";
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "is not a whole number"));
    }
}

TEST_F(ResultPanelsTest, ANegativePayoutIsAPlainIntegerToo) {
    Prefs::setInt("totalCash", 240);
    // 240 - 300 = -60: a loss larger than the balance is not held at zero.
    ui->cashEarnedValueOnLevelFailed->text = "-300";
    gameplay->failed();
    EXPECT_EQ(Prefs::getInt("totalCash"), -60);
}

// Cash is 32-bit and stops at its limits rather than wrapping round.
TEST_F(ResultPanelsTest, APayoutPastTheCashRangeStopsAtItsLimit) {
    // Only 47 below the 32-bit maximum, so adding 100 would overshoot it by 53.
    Prefs::setInt("totalCash", 2147483600);
    ui->cashEarnedValueOnLevelFailed->text = "100";
    gameplay->failed();
    EXPECT_EQ(Prefs::getInt("totalCash"), 2147483647);
}
