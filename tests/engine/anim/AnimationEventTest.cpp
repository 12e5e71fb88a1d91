#include "AnimFixture.h"

#include "engine/anim/AnimationEvent.h"

using namespace engine;

// The list fires once, `time` seconds after each activation; switching off before then cancels it.
TEST_F(AnimTest, AnimationEventFiresOnceAfterEachActivation) {
    auto go = GameObject::create("Flag");
    go->setActive(false);
    auto event = go->addComponent<AnimationEvent>();
    event->time = 0.5f;
    int fired = 0;
    event->events.addListener([&] { ++fired; });
    go->setActive(true);
    frames(25);
    EXPECT_EQ(fired, 0);
    frames(10);
    EXPECT_EQ(fired, 1);
    frames(120);
    EXPECT_EQ(fired, 1);
    go->setActive(false);
    go->setActive(true);
    frames(15);
    go->setActive(false);
    frames(60);
    EXPECT_EQ(fired, 1);
    go->setActive(true);
    frames(35);
    EXPECT_EQ(fired, 2);
}
