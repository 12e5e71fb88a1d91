/*
 * Checks two attention effects by counting frames: a glow that pulses an alpha up and down, and a
 * pointer that bobs along a local axis. These tests use the fixture's engine and object helpers
 * but not buildScene, so nothing else moves in the scene. The glow values can be worked out
 * exactly from the number of steps, while the pointer is only checked for which axis moves,
 * whether it holds still and whether a tween was started.
 */
#include "GameplayFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/DownArrowEffect.h"
#include "game/gameplay/UiPanelHighLighter.h"

#include <climits>

using game::DownArrowEffect;
using game::UiPanelHighLighter;

// One pulse step a frame: each step waits 0.01 s of game time, which the next frame always covers.
TEST_F(GameplayTest, TheHighlighterPulsesTheImageAlphaBetweenItsGlowValues) {
    auto go = object("Glow");
    auto image = go->addComponent<engine::Image>();
    auto glow = go->addComponent<UiPanelHighLighter>();
    glow->color = {0.2f, 0.4f, 0.6f, 1.0f};
    // The first step is taken as the component is added, so 69 frames make 70 steps of 0.01 and
    // reach 0.7, the top. The next frame turns to 0.69, and 69 more bring it to 0.
    frames(69);
    EXPECT_NEAR(glow->value, 0.7f, 1e-4f) << "70 steps up";
    EXPECT_NEAR(image->color.a, glow->value, 1e-6f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    frames(1);
    EXPECT_NEAR(glow->value, 0.69f, 1e-4f) << "then down";
    frames(69);
    EXPECT_NEAR(glow->value, 0.0f, 1e-4f);
    frames(1);
    EXPECT_NEAR(glow->value, 0.01f, 1e-4f) << "and up again";
}

TEST_F(GameplayTest, TheHighlighterStopsWhenHiddenAndGoesOnFromWhereItWas) {
    auto go = object("Glow");
    go->addComponent<engine::Image>();
    auto glow = go->addComponent<UiPanelHighLighter>();
    frames(29);
    go->setActive(false);
    frames(10);
    EXPECT_NEAR(glow->value, 0.3f, 1e-4f);
    go->setActive(true);
    // No frame runs between activation and this check: becoming active takes a step at once, from
    // 0.3 to 0.31. A restart from zero would show 0.01.
    EXPECT_NEAR(glow->value, 0.31f, 1e-4f);
}

TEST_F(GameplayTest, TheHighlighterTintsAWorldQuadWithoutTouchingItsSharedMaterial) {
    auto shared = std::make_shared<engine::Material>();
    shared->color = {1.0f, 0.0f, 0.0f, 1.0f};
    auto other = object("Other")->addComponent<engine::MeshRenderer>();
    other->materials.emplace_back(shared);
    auto go = object("Quad");
    auto quad = go->addComponent<engine::MeshRenderer>();
    quad->materials.emplace_back(shared);
    auto glow = go->addComponent<UiPanelHighLighter>();
    frames(9);
    EXPECT_TRUE(glow->sprite);
    // The quad must end up with a material of its own. Tinting the shared one would fade the other
    // renderer too, so both the shared alpha and the other's pointer are checked.
    ASSERT_TRUE(quad->material());
    // One step on adding plus nine frames makes ten steps of 0.01.
    EXPECT_NEAR(quad->material()->color.a, 0.1f, 1e-4f);
    EXPECT_EQ(quad->material()->shader, engine::ShaderKind::Transparent);
    EXPECT_FLOAT_EQ(shared->color.a, 1.0f);
    EXPECT_EQ(other->material().get(), shared.get());
}

TEST_F(GameplayTest, ThePointerBobsAlongTheNamedLocalAxisOnly) {
    struct Case {
        const char* axis;
        glm::vec3 moved;
    };
    // The axis letter works in either case. "up" names no axis, so that pointer must stay where it
    // is.
    for (const Case c : {Case{"y", {0, 1, 0}}, Case{"Z", {0, 0, 1}}, Case{"X", {1, 0, 0}}, Case{"up", {0, 0, 0}}}) {
        SCOPED_TRACE(c.axis);
        auto go = object(std::string("Arrow ") + c.axis);
        auto arrow = go->addComponent<DownArrowEffect>();
        // These fields are set after the component is added but before the first frame, which is
        // when a self-starting pointer acts on them.
        arrow->autoPlayEffect = true;
        arrow->positionValue = 2.0f;
        arrow->move_position = c.axis;
        frames(16);
        const glm::vec3 p = go->transform().localPosition();
        for (int axis = 0; axis < 3; ++axis) {
            if (c.moved[axis] == 0.0f) {
                EXPECT_FLOAT_EQ(p[axis], 0.0f) << "axis " << axis;
            } else {
                EXPECT_GT(p[axis], 0.2f) << "axis " << axis;
            }
        }
        if (c.moved == glm::vec3(0.0f)) {
            // INT_MAX is the id of a pointer that has not started a tween.
            EXPECT_EQ(arrow->tweenId, INT_MAX);
        }
    }
}

TEST_F(GameplayTest, APointerThatDoesNotStartOnItsOwnBobsAlongZWhenPlayedAndCanBeHeld) {
    auto go = object("Arrow");
    auto arrow = go->addComponent<DownArrowEffect>();
    // autoPlayEffect is left alone here, so five frames pass without a tween until PlayEffect
    // starts one.
    arrow->positionValue = 1.0f;
    frames(5);
    EXPECT_EQ(arrow->tweenId, INT_MAX);
    arrow->PlayEffect();
    frames(10);
    arrow->PauseSwayer();
    // The position is recorded after the pause, so any later drift means that the tween is still
    // running.
    const float held = go->transform().localPosition().z;
    EXPECT_GT(held, 0.0f);
    frames(10);
    EXPECT_FLOAT_EQ(go->transform().localPosition().z, held);
    arrow->ResumeSwayer();
    frames(5);
    EXPECT_NE(go->transform().localPosition().z, held);

    // Turning the flag on afterwards is enough to make PlayEffect do nothing. An unchanged id
    // shows that no second tween was started over the running one.
    arrow->autoPlayEffect = true;
    const int id = arrow->tweenId;
    arrow->PlayEffect();
    EXPECT_EQ(arrow->tweenId, id) << "a self-starting pointer ignores PlayEffect";
}
