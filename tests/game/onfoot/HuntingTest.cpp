/*
 * Plays out the hunt on a small ground: animals choose between walking, running and biting, take
 * hits from darts or direct calls, die, and leave either meat or a reward. Damage enters through
 * Take_Damage, whose last argument says whether a weapon did it, and that choice decides what
 * follows the death. Further tests cover the spawner that fills areas with animals and the props
 * that explode. The fixture's weapons, buttons, blood effect and saved totals are shared state, so
 * the tests compare them before and after.
 */
#include "OnFootFixture.h"

#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/ConstantsManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/onfoot/AnimalAI.h"
#include "game/onfoot/AnimalDamageGive.h"
#include "game/onfoot/BloodReactivator.h"
#include "game/onfoot/Destroyable.h"
#include "game/onfoot/FpsKitHooks.h"
#include "game/onfoot/PatchObjects.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsProjectile.h"
#include "kits/fps/FpsTypes.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

#include <glm/geometric.hpp>

using game::AnimalAI;
using game::AnimalBehaviour;

// The hunting ground in small: an on-foot player, the shared blood effect, the economy and the
// gameplay controller, the fire and use buttons, and animals built in each test.
class HuntingTest : public OnFootTest {
protected:
    // The starting state is chosen so that a hand-over shows: weapon 2 is current, the fire button
    // is on and the use button is off. After a weapon kill all three must have changed. The kit's
    // types and hooks are set up first, before the player and weapons that rely on them are made.
    HuntingTest() {
        kits::fps::registerFpsTypes();
        game::installFpsKitHooks();
        player = object("FpsPlayer");
        player->addComponent<kits::fps::FpsPlayer>();
        refs->FpsPlayer = player;
        blood = object("Blood", {}, false);
        blood->addComponent<game::BloodReactivator>();
        bloodDrop = object("Drop", blood);
        refs->bloodParticle = blood;
        auto weaponsRoot = object("fpsWeapons");
        weapons = weaponsRoot->addComponent<kits::fps::FpsWeapons>();
        for (int i = 0; i < 3; ++i) {
            auto w = object("Weapon" + std::to_string(i), weaponsRoot)->addComponent<kits::fps::FpsWeapon>();
            w->owned = true;
            weapons->weaponOrder.push_back(w);
        }
        weapons->currentWeapon = 2;
        refs->fpsWeapons = weaponsRoot;
        ui->FireButton = object("FireButton");
        ui->ActionButton = object("ActionButton", {}, false);
        object("Constants")->addComponent<game::ConstantsManager>();
        ui->gamePlayCoinsText = object("Cash")->addComponent<engine::Text>();
        ui->gamePlayXPText = object("Xp")->addComponent<engine::Text>();
        ui->currentLevelText = object("Mission")->addComponent<engine::Text>();
        ui->xpFillBar = object("XpBar")->addComponent<engine::Image>();
        auto economy = object("Economy")->addComponent<game::EconomyManager>();
        economy->cashAnimObj = object("CashPopup", {}, false);
        economy->xpAnimObj = object("XpPopup", {}, false);
        economy->animCashText = object("CashText")->addComponent<engine::Text>();
        economy->animXPText = object("XpText")->addComponent<engine::Text>();
        gameplay = object("GamePlayManager")->addComponent<game::GamePlayManager>();
        frames(1);
    }
    // The hooks outlive the fixture's objects, so they are cleared to keep the next test from
    // calling into this one's game.
    ~HuntingTest() override { kits::fps::FpsHooks::reset(); }

    // An area root whose children are waypoints at the given points.
    engine::Ref<engine::Transform> area(const std::vector<glm::vec3>& points) {
        // An empty list still gives a valid root, only without children. That is how the tests
        // build an area that has no waypoints, as opposed to an animal that has no area.
        auto root = object("Area");
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto p = object("Waypoint" + std::to_string(i), root);
            p->transform().setPosition(points[i]);
        }
        return root->transformRef();
    }
    // An animal with an animator, inactive until `moving`; placed at `at`.
    engine::Ref<AnimalAI> animal(AnimalBehaviour behaviour, glm::vec3 at, engine::Ref<engine::Transform> points,
                                 const std::string& bodyTag = "Flesh", bool playerNear = false) {
        // The root stays inactive while it is filled, because activation looks up the animator
        // among the children and starts the movement with the waypoints and behaviour set by then.
        // The damage layer, the collider and bodyTag go on the child, since that is what a dart
        // hits; the root keeps the tag Flesh.
        auto root = object("Animal", {}, false);
        root->tag = "Flesh";
        root->transform().setPosition(at);
        auto body = object("Body", root);
        body->tag = bodyTag;
        body->layer = kits::fps::FpsProjectile::kDamageLayer;
        body->addComponent<engine::Animator>();
        auto collider = body->addComponent<engine::BoxCollider>();
        collider->size = {0.6f, 1.0f, 1.2f};
        collider->center = {0.0f, 0.8f, 0.0f};
        auto ai = root->addComponent<AnimalAI>();
        ai->_animalBehaviour = behaviour;
        ai->health = 100;
        ai->waypoints = points;
        ai->playerInRange = playerNear;
        root->setActive(true);
        return ai;
    }
    engine::Animator& anim(const engine::Ref<AnimalAI>& ai) { return *ai->animator(); }
    // A dart launched from 3 m in front of `target` straight at its body.
    void shoot(const engine::Ref<AnimalAI>& target, float damage) {
        // The aim height of 0.8 is the centre of the body's collider, and with no gravity the dart
        // stays on that line. At 40 units a second the 3 units take 0.075 seconds, under five
        // frames at 60 a second, so ten frames leave room for the hit to be handled.
        const glm::vec3 aim = target->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f);
        auto dart = object("Dart");
        dart->transform().setPosition(aim + glm::vec3(0.0f, 0.0f, -3.0f));
        auto projectile = dart->addComponent<kits::fps::FpsProjectile>();
        projectile->damage = damage;
        projectile->gravityScale = 0.0f;
        projectile->launch({0.0f, 0.0f, 40.0f}, {});
        frames(10);
    }

    engine::Ref<engine::GameObject> player, blood, bloodDrop;
    engine::Ref<kits::fps::FpsWeapons> weapons;
    engine::Ref<game::GamePlayManager> gameplay;
};

TEST_F(HuntingTest, AnAttackingAnimalStandsAndBitesCloserThanTwoAndRunsAtThePlayerFromTwo) {
    struct Case {
        float distance;
        bool attacks;
    };
    // The limit itself belongs to running: at 1.9 the animal bites, at exactly 2.0 it still runs.
    for (const Case c : {Case{1.9f, true}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.distance);
        player->transform().setPosition({0.0f, 0.0f, 0.0f});
        instructionText->text = "";
        auto ai = animal(AnimalBehaviour::Attacking, {0.0f, 0.0f, c.distance}, area({{30.0f, 0.0f, 30.0f}}), "Flesh",
                         true);
        // No frame has passed since the animal was made, so this measures the step taken on
        // activation itself. A runner covers 5 / 60, about 0.083, which brings it from 2.0 to
        // about 1.917 and makes it bite on the next frame.
        const float moved = c.distance - glm::distance(ai->transform().position(), player->transform().position());
        EXPECT_EQ(anim(ai).getBool("Attacking"), c.attacks);
        EXPECT_EQ(anim(ai).getBool("Running"), !c.attacks);
        EXPECT_FALSE(anim(ai).getBool("Walking"));
        EXPECT_FLOAT_EQ(ai->_speed, 5.0f);
        EXPECT_EQ(ai->_currentPoint.get(), &player->transform());
        if (c.attacks) {
            EXPECT_FLOAT_EQ(moved, 0.0f);
            EXPECT_EQ(instructionText->text, "text 11");
        } else {
            EXPECT_NEAR(moved, 5.0f / 60.0f, 1e-4f);
            frames(1);
            EXPECT_TRUE(anim(ai).getBool("Attacking")) << "within 2 now, it stops";
        }
        // The animal is gone before the next case starts, so two animals never act on the same
        // player and instruction text.
        engine::Object::destroy(ai->gameObjectRef());
        frames(1);
    }
}

TEST_F(HuntingTest, ACuriousAnimalRunsBetweenItsWaypointsWhileThePlayerIsNearAndWalksOtherwise) {
    // The waypoints lie 6 apart with the animal halfway between them, so at a speed of 5 each leg
    // takes little more than a second and the 600 frames, about ten seconds, hold several.
    auto points = area({{0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, -3.0f}});
    auto ai = animal(AnimalBehaviour::curious, {0.0f, 0.0f, 0.0f}, points);
    frames(1);
    EXPECT_FLOAT_EQ(ai->_speed, 1.0f);
    EXPECT_TRUE(anim(ai).getBool("Walking"));
    ai->TogglePlayerInrange(true);
    int reached = 0;
    engine::Transform* last = ai->_currentPoint.get();
    for (int i = 0; i < 600; ++i) {
        frames(1);
        // A change of target is counted, not an arrival. If the same waypoint is chosen twice in a
        // row nothing is added, so the count is a lower bound. During a pause neither Running nor
        // Walking is set, which is why the speed is checked only while it runs.
        if (ai->_currentPoint.get() != last) ++reached;
        last = ai->_currentPoint.get();
        if (anim(ai).getBool("Running")) {
            EXPECT_FLOAT_EQ(ai->_speed, 5.0f);
        }
        EXPECT_FALSE(anim(ai).getBool("Walking"));
    }
    EXPECT_GT(reached, 1) << "it kept choosing new waypoints at a run";
    ai->TogglePlayerInrange(false);
    frames(40);  // past a pause at a waypoint, if it was in one
    EXPECT_FLOAT_EQ(ai->_speed, 1.0f);
}

TEST_F(HuntingTest, AWaypointAtExactlyPointSixCountsAsReached) {
    struct Case {
        float distance;
        bool reached;
    };
    // With a single waypoint the choice of target is fixed, so only the distance decides. The
    // limit is inclusive: from 0.6 the animal has already arrived and does not move, from 0.7 it
    // sets off.
    for (const Case c : {Case{0.6f, true}, Case{0.7f, false}}) {
        SCOPED_TRACE(c.distance);
        auto ai = animal(AnimalBehaviour::curious, {c.distance, 0.0f, 0.0f}, area({{0.0f, 0.0f, 0.0f}}));
        frames(5);
        const float x = ai->transform().position().x;
        if (c.reached) {
            EXPECT_FLOAT_EQ(x, c.distance) << "paused at the waypoint";
        } else {
            EXPECT_LT(x, c.distance);
        }
        engine::Object::destroy(ai->gameObjectRef());
        frames(1);
    }
}

TEST_F(HuntingTest, ADartTruncatesItsDamageKillsOnTheSecondHitAndTheLastAnimalHitDecidesTheGoal) {
    auto points = area({{50.0f, 0.0f, 50.0f}});
    auto deer = animal(AnimalBehaviour::curious, {0.0f, 0.0f, 10.0f}, points, "Deer");
    auto boar = animal(AnimalBehaviour::Attacking, {20.0f, 0.0f, 10.0f}, points);
    // Both animals began to walk when they were activated. Taking the area away and starting again
    // leaves them without a target, so the darts meet a body at rest.
    deer->waypoints = {};
    boar->waypoints = {};
    deer->StartMoving();  // no area: it stands for the shots
    boar->StartMoving();
    shoot(deer, 60.9f);
    // The fraction is dropped, not rounded: 60.9 counts as 60 and leaves 40, where rounding would
    // leave 39. A second dart takes the 40 to -20 and kills.
    EXPECT_EQ(deer->health, 40);
    // The goal follows the tag of the body that was hit, and a wound is enough. The deer's body
    // sets it, the boar's Flesh body clears it again, and the next hit on the deer restores it.
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    shoot(boar, 60.9f);
    EXPECT_FALSE(gameplay->isLevelGoalComplete);
    EXPECT_EQ(boar->health, 40);
    shoot(deer, 60.9f);
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    EXPECT_TRUE(deer->_isDie);
    EXPECT_TRUE(anim(deer).isTriggerSet("Dead"));
}

TEST_F(HuntingTest, AWeaponKillLeavesMeatPutsTheWeaponAwayAndHandsOverToTheUseButton) {
    // The template stays inactive and the search by tag passes over inactive objects, so a count
    // of 1 below means one copy was made.
    auto meat = object("Meat", {}, false);
    meat->tag = "Meat";
    auto ai = animal(AnimalBehaviour::curious, {4.0f, 0.0f, 2.0f}, area({{4.0f, 0.0f, 8.0f}}));
    ai->meatPiece = meat;
    const int cash = engine::Prefs::getInt("totalCash");
    // Damage equal to the health leaves exactly 0, and that already counts as dead.
    ai->Take_Damage({4.0f, 1.0f, 2.0f}, 100, true);
    const glm::vec3 diedAt = ai->transform().position();
    EXPECT_TRUE(ai->_isDie);
    frames(3);
    EXPECT_EQ(ai->transform().position(), diedAt) << "a dead animal stands still";
    seconds(2.6);
    // The reference turns false once the object is destroyed, so this checks that the body has
    // been removed. The removal comes after a delay, which is why the animal could still be
    // examined three frames after its death.
    EXPECT_FALSE(ai);
    seconds(1.0);  // the weapon's switch
    auto meats = engine::GameObject::findGameObjectsWithTag("Meat");
    ASSERT_EQ(meats.size(), 1u);
    EXPECT_EQ(meats[0]->transform().position(), diedAt);
    EXPECT_EQ(weapons->currentWeapon, 0);
    EXPECT_FALSE(ui->FireButton->activeSelf());
    EXPECT_TRUE(ui->ActionButton->activeSelf());
    EXPECT_EQ(instructionText->text, "text 15");
    EXPECT_EQ(engine::Prefs::getInt("totalCash"), cash) << "a weapon kill pays nothing";
}

TEST_F(HuntingTest, AKillWithoutAWeaponPaysAndLeavesNoMeat) {
    auto meat = object("Meat", {}, false);
    meat->tag = "Meat";
    auto ai = animal(AnimalBehaviour::curious, {4.0f, 0.0f, 2.0f}, area({{4.0f, 0.0f, 8.0f}}));
    ai->meatPiece = meat;
    const int cash = engine::Prefs::getInt("totalCash");
    const int xp = engine::Prefs::getInt("currentXPs");
    ai->Take_Damage({4.0f, 1.0f, 2.0f}, 100, false);
    // Only the differences are compared, since the totals are saved values that need not start at
    // 0. Both are paid within the call itself, before any frame passes.
    EXPECT_EQ(engine::Prefs::getInt("totalCash") - cash, 50);
    EXPECT_EQ(engine::Prefs::getInt("currentXPs") - xp, 10);
    seconds(2.6);
    EXPECT_FALSE(ai);
    // The inactive template carries the tag too but is not found, so an empty result means no copy
    // was left.
    EXPECT_TRUE(engine::GameObject::findGameObjectsWithTag("Meat").empty());
    EXPECT_EQ(weapons->currentWeapon, 2);
    EXPECT_TRUE(ui->FireButton->activeSelf());
}

TEST_F(HuntingTest, TwoHitsInOneFrameOnADyingAnimalKillOnceAndBleedTwice) {
    auto ai = animal(AnimalBehaviour::curious, {0.0f, 0.0f, 0.0f}, area({{5.0f, 0.0f, 0.0f}}));
    ai->health = 50;
    ai->Take_Damage({0.0f, 1.0f, 0.0f}, 60, true);
    bloodDrop->setActive(false);  // the second hit must restart the effect again
    ai->Take_Damage({1.0f, 1.0f, 0.0f}, 60, false);
    // The first hit takes 50 to -10. The second finds the animal dying and takes nothing more, or
    // this would read -70; it only moves the blood to its own point and restarts it.
    EXPECT_EQ(ai->health, -10);
    EXPECT_TRUE(bloodDrop->activeSelf());
    EXPECT_EQ(blood->transform().position(), glm::vec3(1.0f, 1.0f, 0.0f));
    const int cash = engine::Prefs::getInt("totalCash");
    seconds(2.6);
    EXPECT_FALSE(ai);
    EXPECT_EQ(engine::Prefs::getInt("totalCash"), cash) << "the first, killing hit was a weapon's";
    seconds(1.0);  // the weapon's switch
    EXPECT_EQ(weapons->currentWeapon, 0);
}

TEST_F(HuntingTest, TheGameOverFreezesAnimals) {
    auto ai = animal(AnimalBehaviour::curious, {0.0f, 0.0f, 0.0f}, area({{0.0f, 0.0f, 10.0f}}));
    frames(2);
    levelManager->isGameOver = true;
    // One frame lets the animal notice the flag; its position is taken after that, so a last step
    // cannot upset the comparison.
    frames(1);
    const glm::vec3 at = ai->transform().position();
    frames(30);
    EXPECT_EQ(ai->transform().position(), at);
    EXPECT_FALSE(ai->moving());
}

TEST_F(HuntingTest, AnAnimalWithoutWaypointsOrAnimatorIsReportedOnceAndNothingBreaks) {
    engine::LogCapture log;
    auto root = object("Lonely", {}, false);
    auto ai = root->addComponent<AnimalAI>();
    ai->health = 100;
    ai->waypoints = area({});
    root->setActive(true);
    frames(5);
    // A change of range and a wound each give the animal a reason to use its missing animator or
    // waypoints again. The two messages must still stand at one each, and 10 damage of 100 keeps
    // it alive.
    ai->TogglePlayerInrange(true);
    ai->Take_Damage({0.0f, 0.0f, 0.0f}, 10, true);
    frames(5);
    EXPECT_EQ(log.occurrences("/Lonely: no animator"), 1);
    EXPECT_EQ(log.occurrences("/Lonely: its area has no waypoints"), 1);
    EXPECT_EQ(ai->transform().position(), glm::vec3(0.0f));
    // Waypoints given later make it walk, without its animator.
    ai->waypoints = area({{0.0f, 0.0f, 10.0f}});
    // The earlier start found no waypoints and ended, so the movement has to be started again
    // after the new area is set.
    ai->StartMoving();
    frames(5);
    EXPECT_GT(ai->transform().position().z, 0.0f);
}

TEST_F(HuntingTest, TouchingThePlayerHurtsItOnEveryNewContactWhileTheAnimalLives) {
    auto ai = animal(AnimalBehaviour::Attacking, {0.0f, 0.0f, 0.0f}, area({{5.0f, 0.0f, 0.0f}}));
    auto jaws = object("Jaws", ai->gameObjectRef());
    auto give = jaws->addComponent<game::AnimalDamageGive>();
    give->damageValue = 15.0f;
    frames(1);
    EXPECT_EQ(give->_animalAI.get(), ai.get());
    auto health = player->getComponent<kits::fps::FpsPlayer>();
    const float before = health->hitPoints;
    engine::Collision contact;
    contact.gameObject = player;
    // The contacts are handed over directly, without physics. Two of them at 15 each take 30, with
    // no pause between bites. The tree and the contact after _isDie is set must add nothing, so
    // the total stays at 30.
    give->onCollisionEnter(contact);
    give->onCollisionEnter(contact);
    EXPECT_FLOAT_EQ(health->hitPoints, before - 30.0f);
    contact.gameObject = object("Tree");
    give->onCollisionEnter(contact);
    ai->_isDie = true;
    contact.gameObject = player;
    give->onCollisionEnter(contact);
    EXPECT_FLOAT_EQ(health->hitPoints, before - 30.0f);
}

class PatchObjectsTest : public HuntingTest {
protected:
    // The lists are read side by side: entry i of the patches, templates, walk areas and counts
    // belongs to area i. Only the counts come from the caller, so a test can make them too short.
    // The root is inactive because activation does the spawning, and changes to the lists must
    // come before it.
    engine::Ref<game::PatchObjects> spawner(const std::vector<int>& counts, int areas = 2) {
        auto root = object("HuntingGround", {}, false);
        auto patch = root->addComponent<game::PatchObjects>();
        auto templ = object("DeerTemplate", {}, false);
        templ->addComponent<engine::Animator>();
        templ->addComponent<AnimalAI>()->health = 100;
        for (int i = 0; i < areas; ++i) {
            patch->_patches.push_back(object("Patch" + std::to_string(i), root));
            patch->animalObject.push_back(templ);
            patch->animalWalkPointsParent.push_back(area({{10.0f * i, 0.0f, 0.0f}, {10.0f * i, 0.0f, 5.0f}}));
        }
        patch->animalsInChunk = counts;
        return patch;
    }
    // The patches are created empty, so their children are exactly the animals spawned there.
    static int animalsUnder(const engine::Ref<engine::GameObject>& patch) {
        return static_cast<int>(patch->transform().children().size());
    }
};

TEST_F(PatchObjectsTest, SpawnsEachAreasCountOnceAndNothingWithoutCounts) {
    auto none = spawner({});
    none->gameObject().setActive(true);
    EXPECT_TRUE(none->_GeneratedAnimals.empty());

    auto patch = spawner({2, 0});
    patch->gameObject().setActive(true);
    ASSERT_EQ(patch->_GeneratedAnimals.size(), 2u);
    EXPECT_EQ(animalsUnder(patch->_patches[0]), 2);
    EXPECT_EQ(animalsUnder(patch->_patches[1]), 0);
    for (const auto& spawned : patch->_GeneratedAnimals) {
        auto ai = spawned->getComponent<AnimalAI>();
        EXPECT_TRUE(spawned->activeSelf());
        EXPECT_EQ(ai->waypoints.get(), patch->animalWalkPointsParent[0].get());
        EXPECT_TRUE(ai->moving());
        const glm::vec3 p = spawned->transform().position();
        const float fromWaypoint = std::min(glm::distance(p, glm::vec3(0.0f)), glm::distance(p, glm::vec3(0.0f, 0.0f, 5.0f)));
        // An animal starts on one of its waypoints and has taken one step. Even at a run that is 5
        // / 60, about 0.083, so 0.1 is enough for either speed.
        EXPECT_LT(fromWaypoint, 0.1f) << "spawned on a waypoint, one step taken";
    }
    patch->gameObject().setActive(false);
    patch->gameObject().setActive(true);
    EXPECT_EQ(patch->_GeneratedAnimals.size(), 2u) << "no second spawn while the list holds animals";
}

TEST_F(PatchObjectsTest, ListsOfDifferentLengthsAndAreasWithoutWaypointsAreReportedAndSkipped) {
    engine::LogCapture log;
    auto patch = spawner({1});  // two areas, one count
    patch->gameObject().setActive(true);
    // The area with a count still gets its animal; only the one without is skipped.
    EXPECT_EQ(patch->_GeneratedAnimals.size(), 1u);
    EXPECT_EQ(log.occurrences("PatchObjects at /HuntingGround: 2 areas"), 1);

    auto bare = spawner({1, 1});
    // The counts match the areas this time, so the missing waypoints are the sole reason that the
    // second area stays empty.
    bare->animalWalkPointsParent[1] = area({});
    bare->gameObject().setActive(true);
    EXPECT_EQ(bare->_GeneratedAnimals.size(), 1u);
    EXPECT_TRUE(log.contains("area 1 has no waypoints"));
}

TEST_F(HuntingTest, APropExplodesOnceItsDamageIsUsedUpOrWhenStruckAndComesBackIfReused) {
    auto debris = object("Debris", {}, false);
    debris->tag = "Debris";
    auto flame = object("Flame", {}, false);
    flame->tag = "Flame";
    auto prop = object("Barrel");
    prop->transform().setPosition({3.0f, 0.0f, 3.0f});
    prop->addComponent<engine::MeshRenderer>();
    auto box = prop->addComponent<engine::BoxCollider>();
    auto point = object("Top", prop);
    auto destroyable = prop->addComponent<game::Destroyable>();
    // The empty second entry must be passed over, so one explosion yields one piece of debris. The
    // single explode point likewise yields one flame.
    destroyable->destroy_templates = {debris, {}};
    destroyable->explode_points = {point->transformRef()};
    destroyable->explosion_particles = flame;
    destroyable->isReuse = true;
    destroyable->waitForReuse = 1.0f;
    destroyable->Take_Damage(60.0f);
    frames(2);
    EXPECT_TRUE(box->enabled());
    // The two hits add up to 100: after 60 the prop still stands, and the further 40 set it off.
    // Debris and flame appear within the call, while the hiding waits for a later frame.
    destroyable->Take_Damage(40.0f);
    EXPECT_EQ(engine::GameObject::findGameObjectsWithTag("Debris").size(), 1u);
    EXPECT_EQ(engine::GameObject::findGameObjectsWithTag("Flame").size(), 1u);
    EXPECT_TRUE(box->enabled()) << "hidden a frame later";
    frames(2);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(prop->getComponent<engine::MeshRenderer>()->enabled());
    seconds(1.1);
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(prop->getComponent<engine::MeshRenderer>()->enabled());

    // The striking layer sets it off once until it is back.
    engine::Collision contact;
    contact.gameObject = object("Log");
    destroyable->onCollisionEnter(contact);
    EXPECT_FALSE(destroyable->struck());
    contact.gameObject->layer = game::Destroyable::kStrikingLayer;
    destroyable->onCollisionEnter(contact);
    destroyable->onCollisionEnter(contact);
    EXPECT_TRUE(destroyable->struck());
    // The first explosion's debris is still there, so 2 means the pair of contacts added only one
    // more piece.
    EXPECT_EQ(engine::GameObject::findGameObjectsWithTag("Debris").size(), 2u);
    // Set after the strike but before the next frame, the flag still takes effect, so it is read
    // when the prop would be hidden. It also wins over isReuse, which is still on: the prop is
    // destroyed and does not come back.
    destroyable->removeAfterUse = true;
    frames(2);
    EXPECT_FALSE(prop);
}
