#include "TownEngine.h"

#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/onfoot/OnFootAutopilot.h"
#include "kits/fps/FpsController.h"
#include "kits/traffic/TrafficTypes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

// The town with its roads, its traffic and walkers, and the shipped on-foot player walked by the
// autopilot; every frame is one physics step.
class OnFootTownTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    OnFootTownTest() {
        engine_ = makeTownEngine();
        engine::Random::seed(5);
        EXPECT_TRUE(engine_->loadSceneNow(std::filesystem::path(KICKSTAND_TEST_DATA) / "scenes/TownRide.json"));
        player_ = engine::Object::instantiate(engine::Resources::load("Prefabs/FpsPlayer"), glm::vec3(16.0f, 0.3f, 6.6f),
                                              engine::Rotation::euler(0.0f, 90.0f, 0.0f));
        pilot_ = engine::GameObject::create("OnFootAutopilot")->addComponent<game::OnFootAutopilot>();
        engine_->frame(kStep);
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<engine::GameObject> player_;
    engine::Ref<game::OnFootAutopilot> pilot_;
};

// The north pavement of the High Street from end to end, running, past the street furniture and
// the walkers on it: the feet never go below the paving or the ground beside it.
TEST_F(OnFootTownTest, WalksTheWholeHighStreetWithoutFallingThroughTheGround) {
    const glm::vec3 end{284.0f, 0.0f, 6.6f};
    pilot_->run = true;
    pilot_->patience = 120.0f;
    pilot_->walkTo(end);
    float lowest = 1e9f;
    for (int i = 0; i < 6000 && pilot_->busy(); ++i) {
        engine_->frame(kStep);
        lowest = std::min(lowest, player_->transform().position().y);
    }
    EXPECT_TRUE(pilot_->succeeded());
    const glm::vec3 at = player_->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(end.x, end.z)), 0.6f);
    EXPECT_GT(lowest, -0.05f) << "the ground is 2 cm below the road";
    EXPECT_TRUE(player_->getComponent<kits::fps::FpsController>()->isGrounded());
}
