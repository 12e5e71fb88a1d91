/*
 * Switching objects and components on and off has to show at once in the static lists of enabled
 * renderers and lights, and in the mesh filter a renderer finds on its object. The first test
 * toggles a parent, then the components themselves, and searches the lists after each step. The
 * second adds, disables, destroys and replaces a filter while one renderer stays in place. After a
 * destroy, both run one engine frame before they look.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;

// The renderer draws from the lists the renderers and lights keep, not from a walk of the scene:
// they must hold exactly what is enabled on an active object, whatever switched it.
class RenderRegistryTest : public ::testing::Test {
protected:
    // The search compares addresses and never follows the pointer, so it can also be asked about a
    // component that has been destroyed.
    static bool listed(MeshRenderer* r) {
        const auto& all = MeshRenderer::enabledRenderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    }
    static bool listed(Light* l) {
        const auto& all = Light::enabledLights();
        return std::find(all.begin(), all.end(), l) != all.end();
    }
    Engine engine_;
};

TEST_F(RenderRegistryTest, RenderersAndLightsAreListedExactlyWhileTheyCanBeSeen) {
    auto parent = GameObject::create("Parent");
    auto child = GameObject::create("Child", &parent->transform());
    auto renderer = child->addComponent<MeshRenderer>();
    auto light = child->addComponent<Light>();
    // Renderer and light sit on the child, so the steps that switch the parent show that its state
    // reaches components further down.
    auto check = [&](bool expected, const char* after) {
        EXPECT_EQ(listed(renderer.get()), expected) << "renderer after " << after;
        EXPECT_EQ(listed(light.get()), expected) << "light after " << after;
    };
    check(true, "being added");
    parent->setActive(false);
    check(false, "the parent was switched off");
    parent->setActive(true);
    check(true, "the parent came back");
    renderer->setEnabled(false);
    light->setEnabled(false);
    check(false, "being disabled");
    renderer->setEnabled(true);
    light->setEnabled(true);
    check(true, "being enabled again");
    auto inactive = GameObject::create("Inactive");
    // Switched off before the renderer is added: this tests what happens on adding, where the
    // steps above test what happens on switching.
    inactive->setActive(false);
    auto hidden = inactive->addComponent<MeshRenderer>();
    EXPECT_FALSE(listed(hidden.get())) << "added to an inactive object";
    Object::destroy(child);
    engine_.frame(1.0 / 60.0);
    EXPECT_FALSE(listed(renderer.get()));
    EXPECT_FALSE(listed(light.get()));
}

TEST_F(RenderRegistryTest, TheRendererFindsItsFilterWhenItComesLaterAndLetsGoWhenItGoes) {
    auto go = GameObject::create("Prop");
    auto renderer = go->addComponent<MeshRenderer>();
    EXPECT_EQ(renderer->filter(), nullptr);
    auto first = go->addComponent<MeshFilter>();
    EXPECT_EQ(renderer->filter(), first.get()) << "a filter added after the renderer";
    // The component is still on the object, so the renderer has to take its enabled state into
    // account and not merely its presence.
    first->setEnabled(false);
    EXPECT_EQ(renderer->filter(), nullptr) << "a disabled filter draws nothing";
    first->setEnabled(true);
    EXPECT_EQ(renderer->filter(), first.get());
    Object::destroy(first);
    engine_.frame(1.0 / 60.0);
    EXPECT_EQ(renderer->filter(), nullptr) << "a destroyed filter";
    // The renderer has already held a filter and lost it, so it must be able to pick up a new one
    // more than once in its life.
    auto second = go->addComponent<MeshFilter>();
    EXPECT_EQ(renderer->filter(), second.get()) << "its replacement";
}

}  // namespace
