/*
 * Checks two links between the game and its parts, each in a bare engine without the on-foot
 * fixture: the player's death reaching the level manager through the installed hooks, and an
 * animal finding its animator.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/ReferenceManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/AnimalAI.h"
#include "game/onfoot/FpsKitHooks.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsPlayer.h"

#include <gtest/gtest.h>

TEST(FpsKitHooksTest, ThePlayersDeathEndsTheMission) {
    engine::Engine engine;
    auto refs = engine::GameObject::create("References")->addComponent<game::ReferenceManager>();
    refs->FpsCanvas = engine::GameObject::create("FpsCanvas");
    auto levels = engine::GameObject::create("Levels")->addComponent<game::LevelManager>();
    levels->_referenceManager = refs;
    game::installFpsKitHooks();
    auto player = engine::GameObject::create("Player")->addComponent<kits::fps::FpsPlayer>();
    // Damage of 99 must leave the player alive and one more point must kill, so the hooks fire on
    // the hundredth point and not on every hit.
    player->ApplyDamage(99.0f);
    EXPECT_FALSE(levels->isGameOver);
    player->ApplyDamage(1.0f);
    EXPECT_TRUE(levels->isGameOver);
    EXPECT_FALSE(refs->FpsCanvas->activeSelf());
    kits::fps::FpsHooks::reset();
}

TEST(AnimalAITest, FindsItsAnimatorAmongItsChildrenWhenActivated) {
    engine::Engine engine;
    auto animal = engine::GameObject::create("Deer");
    animal->setActive(false);
    auto body = engine::GameObject::create("Body", &animal->transform());
    auto animator = body->addComponent<engine::Animator>();
    auto ai = animal->addComponent<game::AnimalAI>();
    // The component was added to an inactive object, so the search has not run yet; it happens on
    // activation.
    EXPECT_FALSE(ai->animator());
    animal->setActive(true);
    EXPECT_EQ(ai->animator().get(), animator.get());
    EXPECT_FALSE(ai->_isDie);
}
