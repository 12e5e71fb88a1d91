/*
 * Follows a RiseAndFade popup from activation until it deactivates its own object, and checks that
 * scaled time drives it. Activation starts the effect, so the fields are set while the object is
 * inactive.
 */
#include "AnimFixture.h"

#include "engine/anim/RiseAndFade.h"
#include "engine/core/Time.h"

using namespace engine;

TEST_F(AnimTest, APopupRisesFadesAndHidesThenShowsAgainFromItsRestingPlace) {
    auto go = GameObject::create("Popup");
    go->transform().setLocalPosition({0, 10, 0});
    auto group = go->addComponent<FakeGroup>();
    go->setActive(false);
    auto popup = go->addComponent<RiseAndFade>();
    popup->rise = 30;
    popup->hold = 0.5f;
    popup->duration = 0.5f;

    go->setActive(true);
    frames(30);
    EXPECT_GT(go->transform().localPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "fully visible while it holds";
    frames(20);
    EXPECT_LT(group->alpha, 0.8f);
    EXPECT_TRUE(go->activeSelf());
    // 65 frames are about 1.08 s, past the 1 s of hold plus duration.
    frames(15);
    EXPECT_FALSE(go->activeSelf()) << "hidden once faded";

    go->setActive(true);
    // No frame has run since activation, so the reset happens at once. Without it the next rise
    // would start from the raised height.
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(AnimTest, APopupWaitsWhileTheGameIsPaused) {
    auto go = GameObject::create("Popup");
    go->addComponent<FakeGroup>();
    go->setActive(false);
    go->addComponent<RiseAndFade>();
    go->setActive(true);
    Time::setTimeScale(0);
    // These 5 s of frames would outlast the popup if it ran on unscaled time.
    frames(300);
    EXPECT_TRUE(go->activeSelf());
    Time::setTimeScale(1);
    frames(120);
    EXPECT_FALSE(go->activeSelf());
}
