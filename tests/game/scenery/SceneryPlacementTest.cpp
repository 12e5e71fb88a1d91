/*
 * Checks scenery components that act on being activated, started or called: a lighting preset, a
 * random placer, a one-time push, a grid of marks, a tester's panel and a key-driven animation.
 * Where activation is the trigger, the object is built switched off, its component is filled in,
 * and only then is it switched on. Other tests step a few frames first, because their effect comes
 * with a frame or physics step. Render settings, preferences and the tester flag are reached
 * through static calls and are not fixture members, so tests reset them or compare against a value
 * read beforehand.
 */
#include "SceneryFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantsManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/scenery/AnimationStateController.h"
#include "game/scenery/DrawGizmos.h"
#include "game/scenery/GameTest.h"
#include "game/scenery/LightningSettings.h"
#include "game/scenery/PointSets.h"
#include "game/scenery/SetRandomPosition.h"
#include "game/scenery/scattering.h"

#include <set>
#include <vector>

using engine::Color;
using engine::Ref;
using engine::RenderSettings;

namespace {

// The look a scene had before a preset: fog on, grey, 10 to 50 m.
void previousLook() {
    RenderSettings& s = RenderSettings::current();
    // Starting from default settings clears the sky, ambient colours and reflections written by
    // the preceding pass, so leftovers cannot satisfy the second pass's checks.
    s = RenderSettings{};
    s.fog = true;
    s.fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    s.fogStartDistance = 10.0f;
    s.fogEndDistance = 50.0f;
}

}  // namespace

// A preset sets the sky, the ambient colours and the reflections; with fog it sets the fog, and
// without fog it only turns fog off, leaving the previous colour and distances.
TEST_F(SceneryTest, LightingPresetAppliesAndFogOffKeepsTheOldFog) {
    auto sky = std::make_shared<engine::Material>();
    sky->name = "Materials/NightSky";
    const Color night{0.05f, 0.07f, 0.2f, 1.0f}, dusk{0.8f, 0.45f, 0.3f, 1.0f}, oldFog{0.5f, 0.5f, 0.5f, 1.0f};
    for (const bool fog : {true, false}) {
        SCOPED_TRACE(fog);
        previousLook();
        // Built inactive so that every field is filled in before the preset acts. No frame runs
        // between switching it on and the checks, so the settings must change during activation
        // itself.
        auto go = object("Lighting", {}, false);
        auto preset = go->addComponent<game::LightningSettings>();
        preset->MySkyBox = sky;
        preset->cubemap = "Cubemaps/Night";
        preset->skyColor = night;
        preset->equatorColor = dusk;
        preset->groundColor = Color::black();
        preset->Fog = fog;
        preset->FogColor = dusk;
        preset->FogStartDistance = 30.0f;
        preset->FogEndDistance = 200.0f;
        go->setActive(true);
        const RenderSettings& s = RenderSettings::current();
        EXPECT_EQ(s.skybox.get(), sky.get());
        EXPECT_EQ(s.ambientSkyColor, night);
        EXPECT_EQ(s.ambientEquatorColor, dusk);
        EXPECT_EQ(s.ambientGroundColor, Color::black());
        EXPECT_EQ(s.customReflection, "Cubemaps/Night");
        EXPECT_EQ(s.defaultReflectionMode, engine::ReflectionMode::Custom);
        EXPECT_EQ(s.fog, fog);
        // In the pass without fog the preset still carries dusk, 30 and 200, yet the earlier grey,
        // 10 and 50 must remain.
        EXPECT_EQ(s.fogColor, fog ? dusk : oldFog);
        EXPECT_FLOAT_EQ(s.fogStartDistance, fog ? 30.0f : 10.0f);
        EXPECT_FLOAT_EQ(s.fogEndDistance, fog ? 200.0f : 50.0f);
    }
    // These settings outlive the fixture, so defaults are put back for whichever test runs next.
    RenderSettings::current() = RenderSettings{};
}

// With isRandomActive exactly one target is on after each activation, and over many plays more
// than one of them gets its turn; otherwise the object itself moves to the picked mark.
TEST_F(SceneryTest, RandomPlacementPicksOneTarget) {
    // A fixed seed makes the draws repeatable, so the check for more than one picked car does not
    // vary between runs.
    engine::Random::seed(7);
    auto spots = object("ParkedCars", {}, false);
    auto picker = spots->addComponent<game::SetRandomPosition>();
    picker->isRandomActive = true;
    std::vector<Ref<engine::GameObject>> cars;
    for (int i = 0; i < 4; ++i) {
        // The cars start active and are not children of the picker, so the first play has to
        // switch three of them off, and switching the picker off leaves their own flags alone.
        cars.push_back(object("Car" + std::to_string(i), {float(i) * 5.0f, 0.0f, 0.0f}));
        picker->randomPositions.push_back(cars.back()->transformRef());
    }
    std::set<int> picked;
    for (int play = 0; play < 20; ++play) {
        spots->setActive(true);
        int on = 0;
        for (int i = 0; i < 4; ++i)
            if (cars[i]->activeSelf()) ++on, picked.insert(i);
        EXPECT_EQ(on, 1);
        // Switching off makes the next pass a fresh activation. The last picked car stays on until
        // then, so a new pick must also clear the old one.
        spots->setActive(false);
    }
    EXPECT_GT(picked.size(), 1u);

    auto bin = object("Bin", {}, false);
    // isRandomActive keeps its default here, which selects moving the object. A single mark makes
    // the outcome certain whatever is drawn.
    auto mover = bin->addComponent<game::SetRandomPosition>();
    auto mark = object("Mark", {3.0f, 0.0f, 8.0f});
    mark->transform().setRotation(engine::Rotation::euler(0.0f, 45.0f, 0.0f));
    mover->randomPositions = {mark->transformRef()};
    bin->setActive(true);
    EXPECT_EQ(bin->transform().position(), mark->transform().position());
    EXPECT_TRUE(engine::Rotation::approximatelyEqual(bin->transform().rotation(), mark->transform().rotation()));
    EXPECT_TRUE(mark->activeSelf());
}

TEST_F(SceneryTest, RandomPlacementWithoutTargetsLogs) {
    // The object is already active and its list is empty, so the error has to be logged while the
    // component is being added; no frame is run.
    object("Empty")->addComponent<game::SetRandomPosition>();
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "no positions to choose from"));
}

// One push along the object's forward direction, once.
TEST_F(SceneryTest, ScatteringPushesForwardOnce) {
    auto go = object("Crate", {0.0f, 10.0f, 0.0f});
    // A 90 degree yaw turns forward from +z to +x, so the push should appear in v.x and leave v.z
    // at zero.
    go->transform().setRotation(engine::Rotation::euler(0.0f, 90.0f, 0.0f));
    auto body = go->addComponent<engine::Rigidbody>();
    // With gravity off, the push is the only thing meant to change the velocity.
    body->useGravity = false;
    go->addComponent<game::scattering>();
    frames(2);  // the first physics step comes in the second frame
    const glm::vec3 v = body->velocity();
    // 20 N on 1 kg for one 0.02 s step.
    EXPECT_NEAR(v.x, 0.4f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    // Ten frames last about 0.17 s, or some eight physics steps; a push repeated on each would add
    // roughly 3 m/s.
    frames(10);
    EXPECT_NEAR(body->velocity().x, v.x, 1e-3f);
}

// numpoints steps along each row's forward direction, sepDist apart, parented to the row's first
// point with a marker; rebuilding replaces the old marks; the list runs step by step.
TEST_F(SceneryTest, PointGridLaysMarksAlongEachRow) {
    auto grid = object("Benches")->addComponent<game::PointSets>();
    auto east = object("East", {0.0f, 0.0f, 0.0f});
    east->transform().setRotation(engine::Rotation::euler(0.0f, 90.0f, 0.0f));
    auto north = object("North", {0.0f, 0.0f, 5.0f});
    // Different spacings, 2 and 3, make a mix-up between the rows visible in the positions.
    grid->points = {{east, {}, 2.0f}, {north, {}, 3.0f}};
    grid->numpoints = 2;
    grid->UpdatePoints();
    grid->numpoints = 3;
    grid->UpdatePoints();
    frames(1);
    ASSERT_EQ(grid->Grid.size(), 3u);
    const std::vector<Ref<engine::Transform>> all = grid->returnPoints();
    ASSERT_EQ(all.size(), 6u);
    for (int step = 1; step <= 3; ++step) {
        // The list holds both rows' marks for one step before the next step: step 2 reads index 2
        // for east and 3 for north. Marks begin one spacing away from the row's first point, so
        // step 1 lies at x = 2 and z = 5 + 3 = 8.
        const auto& e = all[static_cast<std::size_t>((step - 1) * 2)];
        const auto& n = all[static_cast<std::size_t>((step - 1) * 2 + 1)];
        EXPECT_NEAR(glm::distance(e->position(), glm::vec3(2.0f * step, 0.0f, 0.0f)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(n->position(), glm::vec3(0.0f, 0.0f, 5.0f + 3.0f * step)), 0.0f, 1e-4f);
        EXPECT_EQ(e->parent(), &east->transform());
        EXPECT_TRUE(e->getComponent<game::DrawGizmos>());
    }
    // Had the two marks of the first build stayed, this would be 2 + 3 = 5.
    EXPECT_EQ(east->transform().childCount(), 3);
}

// The tester's panel shows only when both its flag and the run allow it; its buttons grant 100.
TEST_F(SceneryTest, TestPanelShowsOnlyForTesterRunsAndGrantsCurrency) {
    object("Constants")->addComponent<game::ConstantsManager>();
    auto ui = object("UI")->addComponent<game::UIManager>();
    ui->gamePlayCoinsText = object("Coins")->addComponent<engine::Text>();
    ui->gamePlayXPText = object("XP")->addComponent<engine::Text>();
    ui->currentLevelText = object("Mission")->addComponent<engine::Text>();
    ui->xpFillBar = object("Bar")->addComponent<engine::Image>();
    object("Economy")->addComponent<game::EconomyManager>();
    struct Case {
        bool isTest, testerRun, shown;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        // The flag is shared by all panels, so it is set before each case's new panel goes through
        // its first frame.
        game::GameTest::allowed() = c.testerRun;
        auto panel = object("TestPanel")->addComponent<game::GameTest>();
        panel->isTest = c.isTest;
        frames(1);
        EXPECT_EQ(panel->gameObject().activeSelf(), c.shown) << c.isTest << c.testerRun;
    }
    game::GameTest::allowed() = false;
    auto panel = object("Panel")->addComponent<game::GameTest>();
    // Balances are read first and only the difference is checked, so amounts already stored do not
    // matter.
    const int cash = engine::Prefs::getInt("totalCash"), xp = engine::Prefs::getInt("currentXPs");
    panel->AddCash();
    panel->AddXP();
    EXPECT_EQ(engine::Prefs::getInt("totalCash"), cash + 100);
    EXPECT_EQ(engine::Prefs::getInt("currentXPs"), xp + 100);
}

TEST_F(SceneryTest, HoldingWSetsIsReached) {
    auto go = object("Walker");
    auto animator = go->addComponent<engine::Animator>();
    animator->parameters.push_back({"isReached", engine::AnimatorParameterType::Bool});
    go->addComponent<game::AnimationStateController>();
    // Two frames without the key show that the parameter stays false until W is held.
    frames(2);
    EXPECT_FALSE(animator->getBool("isReached"));
    engine_.input().setKey("w", true);
    frames(1);
    // No frame runs after the release, so the check sees the value set while the key was down.
    engine_.input().setKey("w", false);
    EXPECT_TRUE(animator->getBool("isReached"));
}
