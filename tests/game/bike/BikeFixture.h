#pragma once
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"

#include <gtest/gtest.h>

#include <memory>

// The flat test track with the player bike as the content ships it, run headless. The bike is
// ridden through its camera's control entry points, as the on-screen pedals and the keyboard do.
class BikeTrackTest : public ::testing::Test {
protected:
    BikeTrackTest() {
        game::registerGameTypes();
        engine::EngineSettings s;
        s.assetsDir = KICKSTAND_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(s);
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        engine_->addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        engine_->addModule(std::make_unique<engine::UiSystem>());
    }

    void loadTrack() {
        ASSERT_TRUE(engine_->loadSceneNow(std::filesystem::path(KICKSTAND_ASSETS_DIR) / "scenes/tests/BikeTrack.json"));
        bike_ = engine::GameObject::findObjectOfType<game::BikeControl>();
        camera_ = engine::GameObject::findObjectOfType<game::BikeCamera>();
        ASSERT_TRUE(bike_);
        ASSERT_TRUE(camera_);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Runs frames until `done` holds or `limit` seconds of game time have passed; true when it held.
    template <class F>
    bool ride(double limit, F done) {
        const double end = engine::Time::time() + limit;
        while (engine::Time::time() < end) {
            frames(1);
            if (done()) return true;
        }
        return false;
    }

    void throttle(float forward, float back = 0.0f) {
        camera_->BikeAccelForward(forward);
        camera_->BikeAccelBack(back);
    }

    float heading() const { return engine::Rotation::eulerAngles(bike_->transform().rotation()).y; }
    float roll() const {
        const float z = engine::Rotation::eulerAngles(bike_->transform().rotation()).z;
        return z > 180.0f ? z - 360.0f : z;
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<game::BikeControl> bike_;
    engine::Ref<game::BikeCamera> camera_;
};
