#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kits/fps/FpsPlayer.h"

#include <gtest/gtest.h>

class FpsPlayerTest : public ::testing::Test {
protected:
    ~FpsPlayerTest() override { kits::fps::FpsPlayer::setDeathHook({}); }
    engine::Engine engine_;
};

TEST_F(FpsPlayerTest, DamageTakesHitPointsAndTheDeathHookRunsOnceAtZero) {
    int deaths = 0;
    kits::fps::FpsPlayer::setDeathHook([&] { ++deaths; });
    auto player = engine::GameObject::create("Player")->addComponent<kits::fps::FpsPlayer>();
    player->hitPoints = 1.0f;
    player->ApplyDamage(0.5f);
    EXPECT_FLOAT_EQ(player->hitPoints, 0.5f);
    EXPECT_FALSE(player->isDead());
    EXPECT_EQ(deaths, 0);
    player->ApplyDamage(0.5f);
    EXPECT_TRUE(player->isDead());
    EXPECT_EQ(deaths, 1);
    player->ApplyDamage(0.5f);
    EXPECT_FLOAT_EQ(player->hitPoints, -0.5f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(FpsPlayerTest, WithoutAHookDeathOnlyMarksThePlayer) {
    auto player = engine::GameObject::create("Player")->addComponent<kits::fps::FpsPlayer>();
    player->ApplyDamage(150.0f);
    EXPECT_TRUE(player->isDead());
}
