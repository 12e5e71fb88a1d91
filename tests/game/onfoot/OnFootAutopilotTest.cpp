/*
 * Drives the autopilot through real physics in a small scene and checks where the player ends up,
 * where he looks, what he hits and what he uses up. The fixture builds the whole scene, then a
 * test gives pilot_ one order and steps the engine until busy() turns false or a time limit
 * passes. Running out of time raises no failure by itself, so the tests judge by succeeded() or by
 * what was counted. Food eaten and targets hit are seen through lambdas placed in the shared
 * FpsHooks, which the destructor clears.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/onfoot/OnFootAutopilot.h"
#include "game/onfoot/OnfootTypes.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsFood.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsProjectile.h"
#include "kits/fps/FpsTypes.h"
#include "kits/fps/FpsUse.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// A flat ground, an on-foot player at the origin facing +z with a gun in hand, and the autopilot
// that drives it; every frame is one physics step.
class OnFootAutopilotTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    OnFootAutopilotTest() {
        // Googletest builds a new fixture for every test, so these registrations run again each
        // time in one process and have to stand repetition. They come before any object is
        // created.
        engine::registerPhysicsTypes();
        kits::fps::registerFpsTypes();
        game::registerOnfootTypes();
        engine_ = std::make_unique<engine::Engine>();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        // Centre -0.5 plus half the height of 1 puts the ground's top at y = 0. The capsule below
        // ends there too, 0.9 - 1.8 / 2 = 0, so the player's position is that of his feet.
        box("Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
        player_ = engine::GameObject::create("Player");
        player_->layer = 11;
        player_->addComponent<engine::Rigidbody>()->isKinematic = true;
        auto capsule = player_->addComponent<engine::CapsuleCollider>();
        capsule->center = {0.0f, 0.9f, 0.0f};
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        controller_ = player_->addComponent<kits::fps::FpsController>();
        health_ = player_->addComponent<kits::fps::FpsPlayer>();
        auto camera = engine::GameObject::create("Camera", &player_->transform());
        camera->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        camera->addComponent<kits::fps::FpsLook>()->playerObj = player_;
        camera->addComponent<kits::fps::FpsUse>()->playerObj = player_;
        auto root = engine::GameObject::create("fpsWeapons", &camera->transform());
        weapons_ = root->addComponent<kits::fps::FpsWeapons>();
        weapons_->aimTransform = camera->transformRef();
        weapons_->playerObj = player_;
        for (auto type : {kits::fps::WeaponType::EmptyHands, kits::fps::WeaponType::Instant}) {
            auto w = engine::GameObject::create("Weapon", &root->transform())->addComponent<kits::fps::FpsWeapon>();
            w->weaponType = type;
            w->ammo = 10;
            weapons_->weaponOrder.push_back(w);
        }
        // An index into weaponOrder: 0 is the empty hands, 1 the instant-hit gun. It is set before
        // the first frame runs.
        weapons_->currentWeapon = 1;
        pilot_ = engine::GameObject::create("OnFootAutopilot")->addComponent<game::OnFootAutopilot>();
        steps(2);
    }
    // The hooks outlive the fixture, while the lambdas in them capture locals of a test body by
    // reference. Without the reset the next test could call into variables that are gone.
    ~OnFootAutopilotTest() override { kits::fps::FpsHooks::reset(); }

    engine::Ref<engine::GameObject> box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        auto go = engine::GameObject::create(name);
        go->transform().setPosition(position);
        go->addComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kStep);
    }
    // Runs until the autopilot is done or `seconds` have passed; the lowest the feet went.
    float runUntilDone(double seconds) {
        // Starts above any real height so that the first step replaces it. If the autopilot is
        // idle from the start, no step runs and 1e9 is returned.
        float lowest = 1e9f;
        for (int i = 0; i < static_cast<int>(seconds / kStep) && pilot_->busy(); ++i) {
            steps(1);
            lowest = std::min(lowest, player_->transform().position().y);
        }
        return lowest;
    }

    // Declared first and so destroyed last: the references below are released while the engine
    // still exists.
    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<engine::GameObject> player_;
    engine::Ref<kits::fps::FpsController> controller_;
    engine::Ref<kits::fps::FpsPlayer> health_;
    engine::Ref<kits::fps::FpsWeapons> weapons_;
    engine::Ref<game::OnFootAutopilot> pilot_;
};

TEST_F(OnFootAutopilotTest, WalksToAPointRoundAWallInTheWay) {
    auto wall = box("Wall", {0.0f, 1.5f, 6.0f}, {6.0f, 3.0f, 0.5f});
    const glm::vec3 goal{0.5f, 0.0f, 12.0f};
    pilot_->walkTo(goal);
    float deepest = 0.0f;
    for (int i = 0; i < 1500 && pilot_->busy(); ++i) {
        steps(1);
        const glm::vec3 p = player_->transform().position();
        // Only while the body overlaps the wall's width, x from -3 to 3 widened by the radius,
        // does depth count. The wall's near face is at z = 5.75, so with a radius of 0.35 standing
        // at z = 5.5 gives 0.35 - 0.5 + 0.25 = 0.1 of overlap, and z = 5.4 gives none.
        if (std::fabs(p.x) < 3.0f + controller_->radius)
            deepest = std::max(deepest, controller_->radius - std::fabs(p.z - 6.0f) + 0.25f);
    }
    EXPECT_FALSE(pilot_->busy());
    EXPECT_TRUE(pilot_->succeeded());
    EXPECT_LT(glm::distance(player_->transform().position(), goal), pilot_->arriveDistance + 0.1f);
    EXPECT_LE(deepest, 0.01f) << "never in the wall";
    EXPECT_NEAR(player_->transform().position().y, 0.0f, 0.03f);
}

TEST_F(OnFootAutopilotTest, TurnsToFaceAPointAboveAndBehind) {
    // The eye is 1.6 up, so the point lies 4 above it and 4 behind: pitch atan(4 / 4) = 45
    // degrees, yaw 180. DeltaAngle lets a yaw of -179 pass as well as 179.
    pilot_->faceTowards({0.0f, 5.6f, -4.0f});
    runUntilDone(3.0);
    EXPECT_TRUE(pilot_->succeeded());
    auto look = player_->getComponentInChildren<kits::fps::FpsLook>();
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(look->yaw(), 180.0f)), 0.0f, 1.0f);
    EXPECT_NEAR(look->pitch(), 45.0f, 1.0f);
}

TEST_F(OnFootAutopilotTest, WalksUpToFoodAndUsesIt) {
    auto apple = box("Apple", {4.0f, 0.4f, 9.0f}, glm::vec3(0.3f));
    apple->tag = "Usable";
    apple->addComponent<kits::fps::FpsFood>();
    health_->hungerPoints = 20.0f;
    int eaten = 0;
    kits::fps::FpsHooks::current().consumablePicked = [&] { ++eaten; };
    pilot_->useObject(apple);
    runUntilDone(15.0);
    EXPECT_TRUE(pilot_->succeeded());
    EXPECT_EQ(eaten, 1);
    // The eaten object still needs a frame to go; after it the reference tests false.
    steps(1);
    EXPECT_FALSE(apple);
}

TEST_F(OnFootAutopilotTest, FiresTheAskedShotsAtATarget) {
    auto deer = box("Deer", {-6.0f, 1.0f, 8.0f}, {1.0f, 1.0f, 1.0f});
    deer->layer = 13;
    int hits = 0;
    kits::fps::FpsHooks::current().damage = [&](engine::GameObject& hit, glm::vec3, int, bool) {
        // Counts the target alone, so a shot that lands on something else shows up as a missing
        // hit.
        if (&hit == deer.get()) ++hits;
    };
    pilot_->fireAt(deer, 2);
    runUntilDone(5.0);
    EXPECT_TRUE(pilot_->succeeded());
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(weapons_->inHand()->ammo, 8);
}

TEST_F(OnFootAutopilotTest, AimsADroppingDartFromAMuzzleBesideTheEyeOntoAFarTarget) {
    auto blowGun = engine::GameObject::create("BlowGun", &weapons_->transform())->addComponent<kits::fps::FpsWeapon>();
    blowGun->weaponType = kits::fps::WeaponType::Projectile;
    blowGun->ammo = 10;
    blowGun->projectileSpeed = 32.0f;
    auto muzzle = engine::GameObject::create("Muzzle", &blowGun->transform());
    // The muzzle sits 0.22 to the side, more than the 0.2 half width of the target below, so a
    // dart flying parallel to the line of sight would miss.
    muzzle->transform().setLocalPosition({0.22f, -0.2f, 0.45f});
    blowGun->muzzle = muzzle->transformRef();
    auto dart = engine::GameObject::create("Dart", &blowGun->transform());
    // Switched off before the projectile component is added, so the template itself does not fly.
    dart->setActive(false);
    dart->addComponent<kits::fps::FpsProjectile>();
    blowGun->projectileTemplate = dart;
    weapons_->weaponOrder.push_back(blowGun);
    weapons_->selectWeaponLocaly(2);
    // 60 steps are 1.2 s, time for the change of weapon to finish before the order to fire.
    steps(60);
    // A small target low down, 16 m off: a dart aimed straight at it would pass under and beside it.
    auto deer = box("Deer", {5.0f, 0.9f, 15.0f}, {0.4f, 0.4f, 0.4f});
    deer->layer = 13;
    int hits = 0;
    kits::fps::FpsHooks::current().damage = [&](engine::GameObject& hit, glm::vec3, int, bool) {
        if (&hit == deer.get()) ++hits;
    };
    pilot_->fireAt(deer, 1);
    runUntilDone(5.0);
    // The order can end with the dart still in the air. About 16 m at 32 m/s takes half a second,
    // and 50 steps give it a full one.
    steps(50);
    EXPECT_EQ(hits, 1);
}
