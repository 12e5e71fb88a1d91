/*
 * Shows and hides a panel and checks the scale, alpha and completion reports that UIAnimation
 * produces. Adding the component to an active panel starts the intro at once, so a test that wants
 * the panel at rest first runs 15 frames. The outro can be started directly or with a callback,
 * and deactivation cuts it short.
 */
#include "AnimFixture.h"

#include "engine/anim/UIAnimation.h"

using namespace engine;

class UIAnimationTest : public AnimTest {
protected:
    UIAnimationTest() {
        // The scale is set before the component is added, because the intro starts at that moment
        // and later returns to the scale it found. Two makes the resting pose differ from the
        // start pose of one.
        panel->transform().setLocalScale({2, 2, 2});
        group = panel->addComponent<FakeGroup>();
        anim = panel->addComponent<UIAnimation>();
    }

    Ref<GameObject> panel = GameObject::create("InstructionPanel");
    Ref<FakeGroup> group;
    Ref<UIAnimation> anim;
};

TEST_F(UIAnimationTest, ActivationPlaysTheIntroFromItsStartPose) {
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(anim->isPlaying());
    frames(15);
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(UIAnimationTest, PanelsAnimateWhileTheGameIsPaused) {
    // The intro already runs when game time stops, and it must still finish in the usual 15
    // frames.
    engine_.setTimeScale(0.0f);
    frames(15);
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(2, 2, 2));
}

TEST_F(UIAnimationTest, TheOutroHidesThePanelThenReportsItsEndOnce) {
    anim->deactivateOnOutro = true;
    int done = 0;
    int events = 0;
    bool hiddenFirst = false;
    anim->onOutroComplete.addListener([&] { ++events; });
    frames(15);
    anim->playOutroThen([&] {
        ++done;
        // Records whether the panel was already inactive when the callback ran, which fixes the
        // order of hiding first and reporting second.
        hiddenFirst = !panel->activeSelf();
    });
    // The outro takes 12 frames. After 11 the panel is almost transparent but still active, and
    // the next frame hides it.
    frames(11);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_LT(group->alpha, 0.2f);
    frames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(group->alpha, 0.0f);
    frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(hiddenFirst);
}

TEST_F(UIAnimationTest, ShowingThePanelAgainReplaysTheIntro) {
    anim->deactivateOnOutro = true;
    // Called without waiting, so the outro takes over from an intro that is still running.
    anim->playOutro();
    frames(20);
    ASSERT_FALSE(panel->activeSelf());
    panel->setActive(true);
    // Activation itself sets the start pose, before any frame has run.
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1, 1, 1));
    frames(15);
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(2, 2, 2));
}

TEST_F(UIAnimationTest, AnOutroCutShortByDeactivationNeverReportsItsEnd) {
    int done = 0;
    anim->playOutroThen([&] { ++done; });
    // Five of the outro's 12 frames, so its end is still ahead when the panel is switched off.
    frames(5);
    panel->setActive(false);
    panel->setActive(true);
    // Long enough for both the interrupted outro and the new intro to have ended. Only the intro
    // may leave its mark.
    frames(30);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(2, 2, 2));
}

TEST_F(UIAnimationTest, TheOutroOfAHiddenPanelEndsAtOnce) {
    panel->setActive(false);
    int done = 0;
    anim->playOutroThen([&] { ++done; });
    // No frame has run, so the callback was called inside playOutroThen itself.
    EXPECT_EQ(done, 1);
}

TEST_F(UIAnimationTest, APanelWithoutOpacityOnlyScales) {
    auto plain = GameObject::create("Plain");
    auto a = plain->addComponent<UIAnimation>();
    frames(15);
    EXPECT_EQ(plain->transform().localScale(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(a->isPlaying());
}

TEST(UIAnimationWithoutModule, ThePanelStillShowsAndHides) {
    Engine e;
    auto panel = GameObject::create("Panel");
    panel->transform().setLocalScale({2, 2, 2});
    auto anim = panel->addComponent<UIAnimation>();
    anim->deactivateOnOutro = true;
    // Without the animation module the panel keeps its resting scale instead of waiting in the
    // intro's start pose.
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(2, 2, 2));
    int done = 0;
    anim->playOutroThen([&] { ++done; });
    // The outro has nothing to play, so the callback and the hiding both happen within the call.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(panel->activeSelf());
}
