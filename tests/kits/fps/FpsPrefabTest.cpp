/*
 * Tests the player and HUD prefabs as they are loaded from the assets, where the wiring between
 * components comes from the prefab data and not from test code. The fixture registers the types,
 * starts an engine with physics, animation, silent audio and UI, and instantiates both prefabs
 * over a flat ground. The tests then send keys, mouse movement and button presses the way a user
 * would and look at the resulting position, ammunition and damage. Objects are found by their
 * paths, so renaming one inside a prefab breaks these tests.
 */
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsHud.h"
#include "kits/fps/FpsProjectile.h"
#include "kits/fps/FpsTypes.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The shipped player and HUD prefabs on a flat ground, driven by the keyboard, the mouse on the
// touch layout and the on-screen buttons; every frame is one physics step.
class FpsPrefabTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    FpsPrefabTest() {
        // Registration comes before the prefabs are loaded, because their components can only be
        // built from types that are known by then.
        engine::registerPhysicsTypes();
        engine::registerRenderComponents();
        engine::registerAudioTypes();
        engine::registerAnimTypes();
        engine::registerUiTypes();
        kits::fps::registerFpsTypes();
        engine::EngineSettings s;
        s.assetsDir = KICKSTAND_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(s);
        engine::registerRenderAssets(engine_->resources());
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        engine_->addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        engine_->addModule(std::make_unique<engine::UiSystem>());
        auto ground = engine::GameObject::create("Ground");
        ground->transform().setPosition({0.0f, -0.5f, 0.0f});
        ground->addComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
        player_ = engine::Object::instantiate(engine::Resources::load("Prefabs/FpsPlayer"));
        canvas_ = engine::Object::instantiate(engine::Resources::load("Prefabs/FpsCanvas"));
        // The copies get fixed names because the lookups below use paths that start with FpsPlayer
        // and FpsCanvas.
        player_->name = "FpsPlayer";
        canvas_->name = "FpsCanvas";
        // Lets the player settle on the ground and the UI lay itself out before a test measures
        // anything.
        steps(5);
    }
    ~FpsPrefabTest() override { kits::fps::FpsHooks::reset(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kStep);
    }
    engine::Input& input() { return engine_->input(); }
    glm::vec3 feet() const { return player_->transform().position(); }
    // The rectangle holds x, y, width and height, so one at 100, 200 sized 50 by 40 has its centre
    // at 125, 220. The path must name an existing UI object, since the result is used unchecked.
    glm::vec2 centreOf(const std::string& path) {
        auto rect = engine::UiSystem::current()->screenRect(engine::GameObject::find(path)->transform());
        return {(*rect)[0] + (*rect)[2] * 0.5f, (*rect)[1] + (*rect)[3] * 0.5f};
    }
    kits::fps::FpsWeapons& weapons() {
        return *engine::GameObject::find("FpsPlayer/FpsCamera/fpsWeapons")->getComponent<kits::fps::FpsWeapons>();
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<engine::GameObject> player_;
    engine::Ref<engine::GameObject> canvas_;
};

TEST_F(FpsPrefabTest, TheKeyboardAndTheTouchStickWalkTheSamePlayer) {
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
    EXPECT_TRUE(engine::Input::pointerCaptured()) << "on foot the mouse looks";
    input().setKey("w", true);
    // Fifty frames are one second, so the distance walked in metres equals the speed.
    steps(50);
    input().setKey("w", false);
    const float walked = feet().z;
    EXPECT_NEAR(walked, 4.0f, 0.3f);

    // The mouse on the move stick, pushed to its top edge.
    const glm::vec2 stick = centreOf("FpsCanvas/Controls/MoveStick");
    input().setMousePosition(stick);
    input().setMouseButton(0, true);
    // The press has to be seen at the centre of the stick before the pointer moves, so that the
    // move counts as a drag from there.
    steps(1);
    // Screen y grows downwards, so -150 pushes the stick up, which means forward.
    input().setMousePosition(stick + glm::vec2(0.0f, -150.0f));
    steps(50);
    input().setMouseButton(0, false);
    // Gives the release time to reach the controller before the resting position is noted.
    steps(2);
    EXPECT_GT(feet().z - walked, 3.0f) << "the stick walks forward";
    const float there = feet().z;
    steps(20);
    EXPECT_NEAR(feet().z, there, 0.01f) << "letting go stops";
}

TEST_F(FpsPrefabTest, OnScreenButtonsJumpAndFireTheGrantedBlowGun) {
    auto* ui = engine::UiSystem::current();
    ui->press("/FpsCanvas/Controls/JumpButton");
    steps(10);
    ui->release("/FpsCanvas/Controls/JumpButton");
    EXPECT_GT(feet().y, 0.4f) << "in the air";
    // With the ten frames before, this is 1.4 seconds from the press, enough to rise and come back
    // down.
    steps(60);
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);

    auto deer = engine::GameObject::create("Deer");
    deer->layer = kits::fps::FpsProjectile::kDamageLayer;
    deer->transform().setPosition({0.0f, 1.0f, 12.0f});
    // The box is 2 high around y = 1 and so reaches from the ground to y = 2, which leaves a dart
    // room to drop on its way to the near face at z = 11.75.
    deer->addComponent<engine::BoxCollider>()->size = {3.0f, 2.0f, 0.5f};
    int damage = 0;
    kits::fps::FpsHooks::current().damage = [&](engine::GameObject&, glm::vec3, int d, bool) { damage = d; };
    // Sets the weapon as owned and loaded directly, in place of picking it up in the game.
    weapons().weaponOrder[2]->owned = true;
    weapons().weaponOrder[2]->ammo = 3;
    weapons().selectWeaponLocaly(2);
    // Waits a second for the switch to finish; the assertion below stops the test if the blow gun
    // is not in hand, as firing would then prove nothing.
    steps(50);
    ASSERT_EQ(weapons().currentWeapon, 2);
    ui->press("/FpsCanvas/Controls/FireButton");
    // The button is held over two frames, so a weapon that fired on each of them would use two
    // darts and leave 1.
    steps(2);
    ui->release("/FpsCanvas/Controls/FireButton");
    steps(40);
    EXPECT_EQ(damage, 50);
    EXPECT_EQ(weapons().weaponOrder[2]->ammo, 2) << "one press, one dart";
}
