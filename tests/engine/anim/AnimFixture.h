#pragma once
#include "engine/anim/AlphaChannel.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationModule.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

// Stands in for the interface toolkit's canvas group: an opacity the fades can drive.
class FakeGroup : public engine::Behaviour {
public:
    float alpha = 1.0f;
    BOOST_DESCRIBE_CLASS(FakeGroup, (engine::Behaviour), (alpha), (), ())
};

// A headless engine with the animation module, stepping 1/60 s frames.
class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        engine::registerAnimTypes();
        engine_.addModule(std::make_unique<engine::AnimationModule>());
        engine::AlphaChannel::setFinder([](engine::GameObject& go) {
            engine::AlphaChannel channel;
            auto group = go.getComponent<FakeGroup>();
            if (!group) return channel;
            channel.owner = group;
            channel.get = [group] { return group->alpha; };
            channel.set = [group](float a) { group->alpha = a; };
            return channel;
        });
    }
    ~AnimTest() override { engine::AlphaChannel::setFinder(nullptr); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    // Builds a scene document's objects and makes them live.
    void adopt(const nlohmann::json& doc) {
        auto result = engine::SceneBuilder::buildScene(doc, "anim-test.json");
        ASSERT_TRUE(result.errors.empty()) << result.errors.front().text();
        for (auto& r : result.roots) engine_.adopt(r, nullptr);
    }

    engine::Engine engine_;
};
