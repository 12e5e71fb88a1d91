/*
 * An outline highlight lends a glow material to the renderer on its own object and to the one on a
 * child, and must take it back when it is switched off or disabled. The fixture builds a pump
 * whose renderer has one material and a nozzle whose renderer has none, so the size of each list
 * shows whether a glow is lent. The tests then switch the highlight and read the material lists
 * directly.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class HighlightTest : public ::testing::Test {
protected:
    HighlightTest() {
        own_ = std::make_shared<Material>();
        pump_ = GameObject::create("Pump");
        body_ = pump_->addComponent<MeshRenderer>();
        body_->materials.push_back(Ref<Material>(own_));
        auto nozzle = GameObject::create("Nozzle", &pump_->transform());
        // Gets no material of its own, so anything found in its list during a test was lent by the
        // highlight.
        nozzleRenderer_ = nozzle->addComponent<MeshRenderer>();
        highlight_ = pump_->addComponent<OutlineHighlight>();
    }
    // Declared first, so it is built before any object is created and destroyed after the handles
    // below.
    Engine engine_;
    std::shared_ptr<Material> own_;
    Ref<GameObject> pump_;
    Ref<MeshRenderer> body_, nozzleRenderer_;
    Ref<OutlineHighlight> highlight_;
};

TEST_F(HighlightTest, TheGlowIsLentToEveryRendererAndTakenBack) {
    highlight_->setHighlighted(true);
    ASSERT_TRUE(highlight_->highlighted());
    ASSERT_EQ(body_->materials.size(), 2u);
    EXPECT_EQ(body_->materials[0].get(), own_.get()) << "the object's own look stays first";
    EXPECT_EQ(body_->materials[1]->shader, ShaderKind::Glow);
    ASSERT_EQ(nozzleRenderer_->materials.size(), 1u);
    EXPECT_EQ(nozzleRenderer_->materials[0], body_->materials[1]);

    highlight_->setHighlighted(true);
    EXPECT_EQ(body_->materials.size(), 2u) << "highlighting twice lends once";

    highlight_->setHighlighted(false);
    EXPECT_FALSE(highlight_->highlighted());
    EXPECT_EQ(body_->materials.size(), 1u);
    EXPECT_TRUE(nozzleRenderer_->materials.empty());
}

TEST_F(HighlightTest, AGivenGlowMaterialIsTheOneLent) {
    auto glow = std::make_shared<Material>();
    glow->shader = ShaderKind::Glow;
    highlight_->glowMaterial = Ref<Material>(glow);
    highlight_->setHighlighted(true);
    EXPECT_EQ(body_->materials.back().get(), glow.get());
}

TEST_F(HighlightTest, WithoutApplyingOrWhenDisabledThereIsNoGlow) {
    highlight_->applies = false;
    highlight_->setHighlighted(true);
    EXPECT_FALSE(highlight_->highlighted());
    EXPECT_EQ(body_->materials.size(), 1u);

    highlight_->applies = true;
    highlight_->setHighlighted(true);
    // Nothing calls setHighlighted(false) here: disabling alone has to take the glow back from
    // both renderers.
    highlight_->setEnabled(false);
    EXPECT_EQ(body_->materials.size(), 1u);
    EXPECT_TRUE(nozzleRenderer_->materials.empty());
}

TEST_F(HighlightTest, AMaterialAddedAfterTheGlowStaysWhenTheGlowGoes) {
    highlight_->setHighlighted(true);
    auto decal = std::make_shared<Material>();
    // The list is now own, glow, decal. Taking the glow back has to find it by identity; dropping
    // the last entry would lose the decal instead.
    body_->materials.push_back(Ref<Material>(decal));
    highlight_->setHighlighted(false);
    ASSERT_EQ(body_->materials.size(), 2u);
    EXPECT_EQ(body_->materials[1].get(), decal.get());
}

}  // namespace
