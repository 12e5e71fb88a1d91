/*
 * Calls the level manager's button handlers and other entry points in a built scene and checks
 * what they leave behind: time scale, on-foot canvas, player body, camera, carried models, sounds
 * and loaded scene. Sounds are judged by taking a log mark, acting, and comparing the entries
 * after the mark in their order. The time scale outlives a single call, so the tests check both
 * that it stops and that it runs again.
 */
#include "GameplayFixture.h"

#include "engine/core/LogCapture.h"

using engine::AudioLogEntry;
using Played = std::vector<AudioLogEntry>;

namespace {

// An index that no child has, such as -1, asks for all children to be inactive.
bool onlyActive(const engine::GameObject& parent, int index) {
    for (int i = 0; i < parent.transform().childCount(); ++i)
        if (parent.transform().child(i)->gameObject().activeSelf() != (i == index)) return false;
    return true;
}

}  // namespace

class LevelManagerTest : public GameplayTest {
protected:
    Played playedSince(std::size_t mark) const { return audio_->logSince(mark).entries; }
    static AudioLogEntry music(const std::string& clip) { return {"/Sounds/Music", clip, "play"}; }
    static AudioLogEntry click() { return {"/Sounds/Main", "Click", "oneshot"}; }
};

// On foot, pause hides the on-foot controls and cross-hair and stops the camera; on the bike the
// on-foot canvas is left as it is, and resume brings back the riding music.
TEST_F(LevelManagerTest, PauseFreezesAndResumeReleasesOnFootAndOnTheBike) {
    for (const bool inCar : {false, true}) {
        SCOPED_TRACE(inCar ? "on the bike" : "on foot");
        buildScene(0, 0);
        levelManager->isPlayerInCar = inCar;
        // On the bike the canvas is off before the pause, so the check after resume shows that
        // resume does not switch it on.
        fpsCanvas->setActive(!inCar);

        std::size_t mark = audio_->logMark();
        levelManager->OnPauseBtnClick();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FALSE(fpsCanvas->activeSelf());
        EXPECT_FALSE(crossHair->enabled());
        EXPECT_TRUE(playerBody->isKinematic);
        EXPECT_EQ(playerBody->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousSpeculative);
        EXPECT_FALSE(cameraAnimator->enabled());
        EXPECT_EQ(playedSince(mark), (Played{music("Background"), click()}));

        mark = audio_->logMark();
        levelManager->OnResumeBtnClick();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(fpsCanvas->activeSelf(), !inCar);
        EXPECT_TRUE(crossHair->enabled());
        EXPECT_FALSE(playerBody->isKinematic);
        EXPECT_TRUE(cameraAnimator->enabled());
        EXPECT_EQ(playedSince(mark), (Played{music(inCar ? "Ride" : "Background"), click()}));
        // The load takes effect in the next frame, before the second pass builds its scene.
        engine_->loadScene(1);
        frames(1);
    }
}

TEST_F(LevelManagerTest, MissingCrossHairImageBodyOrCameraAnimatorSkipsOnlyThatStep) {
    buildScene(0, 0);
    // Two plain objects lack the component that pause works on, and the camera reference is empty;
    // the freeze and the hidden canvas must come all the same.
    refs->crossHair = object("BareCrossHair");
    refs->FpsPlayer = object("BarePlayer");
    refs->FpsCamera.reset();
    levelManager->OnPauseBtnClick();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(fpsCanvas->activeSelf());
}

TEST_F(LevelManagerTest, SettingsButtonsOnlyClick) {
    buildScene(0, 0);
    const std::size_t mark = audio_->logMark();
    levelManager->OnSettingsBtnClick();
    levelManager->OnSettingsBackBtnClick();
    EXPECT_EQ(playedSince(mark), (Played{click(), click()}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelManagerTest, GameOverFreezesUntilHomeOrRestart) {
    for (const int target : {0, 1}) {
        SCOPED_TRACE(target == 0 ? "home" : "restart");
        buildScene(0, 0);
        levelManager->GameOver();
        EXPECT_TRUE(levelManager->isGameOver);
        // The flag is set at once, but the freeze is checked after three seconds of frames, which
        // leaves room for a delay.
        seconds(3.0);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FALSE(fpsCanvas->activeSelf());
        EXPECT_TRUE(levelManager->isGameOver);

        if (target == 0) levelManager->OnHomeBtnClick();
        else levelManager->OnRestartBtnClick();
        // The button itself resets the flag and the time scale; the scene changes in the frame
        // that follows.
        EXPECT_FALSE(levelManager->isGameOver);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        frames(1);
        EXPECT_EQ(scene(), target);
    }
}

TEST_F(LevelManagerTest, TheReminderShowsInstructionOneEveryFiveSecondsOfRunningGameTime) {
    buildScene(0, 0);
    EXPECT_TRUE(instructionPanel->activeSelf());
    EXPECT_EQ(instructionText->text, "text 0");

    instructions->HideInstructionPanel();
    // 4.7 seconds fall short of the five-second period, and the next 0.4 bring it to 5.1.
    seconds(4.7);
    EXPECT_FALSE(instructionPanel->activeSelf());
    seconds(0.4);
    EXPECT_TRUE(instructionPanel->activeSelf());
    EXPECT_EQ(instructionText->text, "text 1");

    // While an instruction shows, the reminder leaves it alone.
    instructions->ShowSimpleInstrucion(6);
    // Five seconds span one whole period, so the reminder comes due while text 6 shows.
    seconds(5.0);
    EXPECT_EQ(instructionText->text, "text 6");

    // Paused, the reminder waits with the game.
    instructions->HideInstructionPanel();
    engine::Time::setTimeScale(0.0f);
    // These frames would cover two periods if the reminder ignored the time scale.
    seconds(12.0);
    EXPECT_FALSE(instructionPanel->activeSelf());
    engine::Time::setTimeScale(1.0f);
    seconds(5.0);
    EXPECT_TRUE(instructionPanel->activeSelf());
    EXPECT_EQ(instructionText->text, "text 1");
}

TEST_F(LevelManagerTest, EnablePickableObjectShowsOnlyThatCarriedModelOnFoot) {
    buildScene(0, 0);
    levelManager->EnablePickableObject(2);
    EXPECT_TRUE(onlyActive(*carried, 2));

    engine::LogCapture log;
    // Model 2 is still shown from the call above, so a bad index must also clear the hands.
    levelManager->EnablePickableObject(7);
    EXPECT_TRUE(onlyActive(*carried, -1));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no carried model 7"));

    levelManager->isPlayerInCar = true;
    // Switched on by hand because the call above left all models off; without it the last check
    // would pass with nothing hidden.
    carried->transform().child(3)->gameObject().setActive(true);
    levelManager->EnablePickableObject(1);
    EXPECT_TRUE(onlyActive(*carried, -1)) << "on the bike nothing is carried in hand";
}
