#include "SceneryFixture.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/scenery/MoveWithTween.h"
#include "game/scenery/MovementBetweenTwoPoints.h"
#include "game/scenery/Rotation.h"
#include "game/scenery/Rotator.h"
#include "game/scenery/SmoothBlend.h"
#include "game/scenery/SmoothFollow.h"
#include "game/scenery/animatedwater.h"

#include <algorithm>
#include <vector>

using engine::Ref;
using engine::Transform;

namespace {

struct Water {
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
    Ref<engine::MeshRenderer> renderer;
    Ref<game::Animatedwater> water;
};

Water lake(glm::vec2 startOffset, float speedX, float speedY) {
    Water w;
    w.shared->name = "Materials/Water";
    w.shared->setTextureOffset("_MainTex", startOffset);
    auto go = engine::GameObject::create("Lake");
    go->addComponent<engine::MeshFilter>()->shape = engine::MeshShape::Plane;
    w.renderer = go->addComponent<engine::MeshRenderer>();
    w.renderer->materials = {w.shared};
    w.water = go->addComponent<game::animatedwater>();
    w.water->speedX = speedX;
    w.water->speedY = speedY;
    return w;
}

glm::vec2 drawnOffset(const Water& w) { return w.renderer->material()->getTextureOffset("_MainTex"); }

}  // namespace

// Each physics step adds step time x speed to the offset the material started with; the material
// other surfaces share keeps its own offset.
TEST_F(SceneryTest, WaterScrollsOnFromItsStartingOffset) {
    const Water w = lake({0.25f, -0.5f}, 0.5f, 1.0f);
    frames(1);  // start, then the steps of the first frame
    const glm::vec2 first = drawnOffset(w);
    seconds(1.0);
    const glm::vec2 later = drawnOffset(w);
    EXPECT_NEAR(later.x - first.x, 0.5f, 0.02f);
    EXPECT_NEAR(later.y - first.y, 1.0f, 0.03f);
    // The first frame's steps moved it from the authored offset, not from 0.
    EXPECT_NEAR(first.x, 0.25f, 0.02f);
    EXPECT_NEAR(first.y, -0.5f, 0.03f);
    EXPECT_EQ(w.shared->getTextureOffset("_MainTex"), glm::vec2(0.25f, -0.5f));
}

TEST_F(SceneryTest, WaterWithoutMaterialLogsAndStaysStill) {
    auto go = engine::GameObject::create("Puddle");
    go->addComponent<game::Animatedwater>()->speedX = 1.0f;
    frames(3);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "Animatedwater at"));
}

namespace {

struct ShuttleCase {
    const char* name;
    glm::vec3 a, b;
    float speed;
    bool turnsAtBothEnds;
};

}  // namespace

// Only the depth (z) of the marks is compared: a route along z turns at each end (the 0.1 m
// steps land on the marks), while a route across x finds "B" at once and turns on every step,
// so it never gets away from A.
TEST_F(SceneryTest, ShuttleComparesOnlyDepth) {
    const ShuttleCase cases[] = {
        {"along z", {0, 0, 0}, {0, 0, 1}, 0.1f, true},
        {"across x", {0, 0, 0}, {3, 0, 0}, 0.1f, false},
    };
    for (const ShuttleCase& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        auto boat = object("Boat", c.a);
        auto shuttle = boat->addComponent<game::MovementBetweenTwoPoints>();
        shuttle->pointA = object("A", c.a)->transformRef();
        shuttle->pointB = object("B", c.b)->transformRef();
        shuttle->speed = c.speed;
        float furthest = 0.0f, nearestB = 1e9f;
        for (int f = 0; f < 60 * 3; ++f) {
            frames(1);
            const glm::vec3 p = boat->transform().position();
            furthest = std::max(furthest, glm::distance(p, c.a));
            nearestB = std::min(nearestB, glm::distance(p, c.b));
        }
        const int turnsAtB = static_cast<int>(std::ranges::count_if(log_.lines(), [](const auto& l) { return l.text == "Position b"; }));
        const int turnsAtA = static_cast<int>(std::ranges::count_if(log_.lines(), [](const auto& l) { return l.text == "Position a"; }));
        if (c.turnsAtBothEnds) {
            EXPECT_LT(nearestB, 1e-4f);
            EXPECT_GE(turnsAtB, 2);
            EXPECT_GE(turnsAtA, 2);
            EXPECT_LE(furthest, 1.0f + 1e-4f);
        } else {
            EXPECT_LE(furthest, c.speed + 1e-4f);
            EXPECT_GT(turnsAtB, 50);
        }
        engine::Object::destroy(boat);
        frames(1);
    }
}

TEST_F(SceneryTest, RotatorsTurnAtTheirRate) {
    auto fan = object("Fan")->addComponent<game::Rotator>();
    auto vane = object("Vane")->addComponent<game::Rotation>();
    vane->speed = 30.0f;
    vane->diraction = {0.0f, 1.0f, 0.0f};
    frames(1);
    const glm::quat fanStart = fan->transform().rotation();
    const glm::quat vaneStart = vane->transform().rotation();
    seconds(1.0);
    const glm::vec3 fanTurn = engine::Rotation::eulerAngles(glm::inverse(fanStart) * fan->transform().rotation());
    const glm::vec3 vaneTurn = engine::Rotation::eulerAngles(glm::inverse(vaneStart) * vane->transform().rotation());
    EXPECT_NEAR(fanTurn.z, 70.0f, 0.1f);
    EXPECT_NEAR(fanTurn.x, 0.0f, 0.1f);
    EXPECT_NEAR(vaneTurn.y, 30.0f, 0.1f);
    EXPECT_NEAR(vaneTurn.z, 0.0f, 0.1f);
}

// Phase1 blends up to blendTo, phase2 back to 0, and the loop goes on by itself; the mesh drawn
// follows the weight.
TEST_F(SceneryTest, BreathingShapeLoopsAndReshapesTheMesh) {
    auto go = object("Chest");
    auto filter = go->addComponent<engine::MeshFilter>();
    filter->shape = engine::MeshShape::Box;
    auto shape = go->addComponent<engine::SkinnedMeshRenderer>();
    shape->blendShapes = {{"Other", 0.0f}, {"Swell", 0.0f, {1.0f, 2.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};
    auto blend = go->addComponent<game::SmoothBlend>();
    blend->blendIndex = 1;
    blend->blendTo = 50;
    blend->timeToComplete = 1.0f;
    frames(2);
    EXPECT_NEAR(filter->mesh()->bounds().extents.y, 0.5f, 1e-4f);
    blend->Phase1();
    std::vector<float> weights;
    float tallest = 0.0f;
    for (int f = 0; f < 60 * 4; ++f) {
        frames(1);
        weights.push_back(shape->getBlendShapeWeight(1));
        tallest = std::max(tallest, filter->mesh()->bounds().extents.y);
    }
    EXPECT_NEAR(*std::ranges::max_element(weights), 50.0f, 1e-3f);
    EXPECT_NEAR(*std::ranges::min_element(weights.begin() + 60, weights.end()), 0.0f, 1e-3f);
    // Up, down, up, down: back at the top in the third second.
    EXPECT_NEAR(*std::max_element(weights.begin() + 150, weights.begin() + 210), 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(shape->getBlendShapeWeight(0), 0.0f);
    // Half of a shape twice as tall.
    EXPECT_NEAR(tallest, 0.75f, 1e-3f);
}

TEST_F(SceneryTest, BreathingShapeWithoutThatShapeLogs) {
    auto go = object("Flat");
    go->addComponent<engine::SkinnedMeshRenderer>();
    auto blend = go->addComponent<game::SmoothBlend>();
    blend->blendIndex = 2;
    blend->Phase1();
    frames(2);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "no blend shape 2"));
}

// The follower closes in without overshooting and turns towards the target's heading.
TEST_F(SceneryTest, FollowerTrailsItsTarget) {
    auto target = object("Bike", {10.0f, 0.0f, 0.0f});
    target->transform().setRotation(engine::Rotation::euler(0.0f, 90.0f, 0.0f));
    auto follower = object("Drone")->addComponent<game::SmoothFollow>();
    follower->target = target->transformRef();
    follower->rotationSpeed = 1.0f;
    float lastX = 0.0f;
    for (int f = 0; f < 60 * 5; ++f) {
        frames(1);
        const float x = follower->transform().position().x;
        EXPECT_GE(x, lastX - 1e-4f);
        EXPECT_LE(x, 10.0f + 1e-4f);
        lastX = x;
    }
    EXPECT_NEAR(lastX, 10.0f, 0.1f);
    EXPECT_LT(engine::Rotation::angle(follower->transform().rotation(), target->transform().rotation()), 1.0f);
    engine::Object::destroy(target);
    frames(2);
    EXPECT_NEAR(follower->transform().position().x, lastX, 0.1f);
}

// Shown for 1.5 s, then flown to the end mark in 1.2 s while fading, then off and back at its
// start mark, ready to play again at full opacity.
TEST_F(SceneryTest, BannerFliesFadesAndReplays) {
    auto canvas = object("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto mark = [&](const std::string& name, glm::vec2 at) {
        auto go = engine::GameObject::create(name, &canvas->transform());
        auto rect = go->addComponent<engine::RectTransform>();
        rect->anchoredPosition = at;
        return rect;
    };
    auto start = mark("Start", {0.0f, 0.0f});
    auto end = mark("End", {400.0f, 0.0f});
    auto bannerRect = mark("Banner", {0.0f, 0.0f});
    auto banner = bannerRect->gameObjectRef();
    banner->setActive(false);
    auto group = banner->addComponent<engine::CanvasGroup>();
    auto fly = banner->addComponent<game::MoveWithTween>();
    fly->initialTransform = start;
    fly->endObjTransform = end;
    frames(1);
    const glm::vec3 home = banner->transform().position();
    const glm::vec3 away = end->transform().position();
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        group->alpha = 0.3f;
        banner->setActive(true);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        seconds(1.4);
        EXPECT_NEAR(glm::distance(banner->transform().position(), home), 0.0f, 1e-3f);
        seconds(0.7);
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_LT(group->alpha, 1.0f);
        EXPECT_GT(glm::distance(banner->transform().position(), home), 1.0f);
        seconds(0.7);
        EXPECT_FALSE(banner->activeSelf());
        EXPECT_NEAR(glm::distance(banner->transform().position(), home), 0.0f, 1e-3f);
        EXPECT_GT(glm::distance(away, home), 100.0f);
    }
}
