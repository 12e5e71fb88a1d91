/*
 * Checks the player's hit points, death and hunger without physics or a controller. Each test
 * makes a bare player in a small engine, sets its public values, then applies damage or food
 * directly or lets frames run at 60 a second for the effects that depend on time. Deaths are
 * counted through the game's hook, which is shared between tests and so is reset after each one.
 */
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsPlayer.h"

#include <gtest/gtest.h>

class FpsPlayerTest : public ::testing::Test {
protected:
    ~FpsPlayerTest() override { kits::fps::FpsHooks::reset(); }
    engine::Ref<kits::fps::FpsPlayer> player() {
        return engine::GameObject::create("Player")->addComponent<kits::fps::FpsPlayer>();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine_.frame(1.0 / 60.0);
    }
    engine::Engine engine_;
};

TEST_F(FpsPlayerTest, ThePlayerDiesOnceWhenHitPointsFallBelowOne) {
    int deaths = 0;
    kits::fps::FpsHooks::current().death = [&] { ++deaths; };
    auto p = player();
    p->hitPoints = 2.0f;
    p->ApplyDamage(1.0f);
    EXPECT_FLOAT_EQ(p->hitPoints, 1.0f);
    EXPECT_FALSE(p->isDead()) << "exactly 1 hit point is still alive";
    EXPECT_EQ(deaths, 0);
    p->ApplyDamage(0.5f);
    EXPECT_TRUE(p->isDead()) << "0.5 is below 1";
    EXPECT_EQ(deaths, 1);
    // A dead player still loses hit points, 0.5 down to 0, but the hook must not report a second
    // death.
    p->ApplyDamage(0.5f);
    EXPECT_FLOAT_EQ(p->hitPoints, 0.0f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(FpsPlayerTest, WithoutAHookDeathOnlyMarksThePlayer) {
    auto p = player();
    // More than the 100 hit points a new player has, with no death hook set: the call has to get
    // by without one.
    p->ApplyDamage(150.0f);
    EXPECT_TRUE(p->isDead());
}

TEST_F(FpsPlayerTest, HungerDrainsThenCostsHitPointsUntilThePlayerEats) {
    auto p = player();
    p->hungerPoints = 1.0f;
    p->hungerRate = 1.0f;
    p->starvingDamageRate = 10.0f;
    run(30);  // half a second: still fed
    EXPECT_NEAR(p->hungerPoints, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(p->hitPoints, 100.0f);
    // At 1 point a second the remaining 0.5 lasts 30 of these frames; the other 60 are one second
    // of starving at 10 a second, so 100 falls to 90.
    run(90);  // the stomach empties after the first second, then a second of starving
    EXPECT_FLOAT_EQ(p->hungerPoints, 0.0f);
    EXPECT_NEAR(p->hitPoints, 90.0f, 0.5f);
    // Returns whether the food was taken. The first amount goes to hunger and the second to hit
    // points, 90 + 3 = 93.
    EXPECT_TRUE(p->Eat(40.0f, 3.0f));
    EXPECT_FLOAT_EQ(p->hungerPoints, 40.0f);
    EXPECT_NEAR(p->hitPoints, 93.0f, 0.5f);
    const float fed = p->hitPoints;
    run(60);
    EXPECT_FLOAT_EQ(p->hitPoints, fed) << "a fed player loses no hit points";
}

TEST_F(FpsPlayerTest, FoodIsTakenOnlyWhileHungerIsOnAndThePlayerIsNotFull) {
    struct Case {
        const char* what;
        bool hungerOn;
        float hunger;
        bool eats;
    };
    for (const Case& c : {Case{"hungry", true, 50.0f, true}, Case{"full", true, 100.0f, false},
                          Case{"hunger off", false, 50.0f, false}}) {
        auto p = player();
        p->usePlayerHunger = c.hungerOn;
        p->hungerPoints = c.hunger;
        p->hitPoints = 50.0f;
        EXPECT_EQ(p->Eat(80.0f, 70.0f), c.eats) << c.what;
        // Eating would give 50 + 70 = 120 hit points and 50 + 80 = 130 hunger points, and both are
        // held at 100. Refused food must change neither value.
        EXPECT_FLOAT_EQ(p->hitPoints, c.eats ? 100.0f : 50.0f) << c.what << ": healing stops at the maximum";
        EXPECT_FLOAT_EQ(p->hungerPoints, c.eats ? 100.0f : c.hunger) << c.what;
    }
}

// Riding, the player is carried inactive on the bike: a knock costs hit points and makes no sound,
// nor a warning about a source that cannot play.
TEST_F(FpsPlayerTest, AnInactivePlayerIsHurtWithoutACry) {
    // With an audio module present the sound source is a real one, so a missing warning comes from
    // the player not trying to play it.
    engine_.addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
    engine::LogCapture log;
    auto p = player();
    auto voice = engine::GameObject::create("Hurt", &p->transform());
    p->hurtSound = voice->addComponent<engine::AudioSource>();
    // The voice is a child of the player, so it becomes inactive along with it.
    p->gameObject().setActive(false);
    p->ApplyDamage(5.0f);
    EXPECT_FLOAT_EQ(p->hitPoints, 95.0f);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0) << "no warning for each knock while riding";
}
