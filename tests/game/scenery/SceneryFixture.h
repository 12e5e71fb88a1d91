#pragma once
#include "engine/anim/AlphaChannel.h"
#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

// A headless engine with physics, tweens and the UI, for the world's decorative animators: each
// test builds the few objects it looks at in code and steps frames of 1/60 s.
class SceneryTest : public ::testing::Test {
protected:
    SceneryTest() {
        game::registerGameTypes();
        engine_.addModule(std::make_unique<engine::PhysicsModule>());
        engine_.addModule(std::make_unique<engine::AnimationModule>());
        engine_.addModule(std::make_unique<engine::UiSystem>());
        // Fades reach a banner's opacity through its canvas group, as in the game.
        engine::AlphaChannel::setFinder([](engine::GameObject& go) {
            engine::AlphaChannel channel;
            auto group = go.getComponent<engine::CanvasGroup>();
            if (!group) return channel;
            channel.owner = group;
            channel.get = [group] { return group ? group->alpha : 0.0f; };
            channel.set = [group](float a) {
                if (group) group->alpha = a;
            };
            return channel;
        });
    }
    ~SceneryTest() override { engine::AlphaChannel::setFinder(nullptr); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    static engine::Ref<engine::GameObject> object(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                                                  bool active = true) {
        auto go = engine::GameObject::create(name);
        go->transform().setPosition(position);
        go->setActive(active);
        return go;
    }

    engine::Engine engine_;
    engine::LogCapture log_;
};
