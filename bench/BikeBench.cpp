// The player bike on the flat test track: its own physics step, that step with the world's, and
// a whole frame of the track scene (camera, rider, dashboard values and skid marks).
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeTypes.h"
#include "game/core/CoreTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/onfoot/OnfootTypes.h"
#include "kits/fps/FpsTypes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// The track with the bike circling at speed, so every wheel rule and the boost stay in play.
struct Track {
    Track() {
        engine::registerPhysicsTypes();
        engine::registerRenderComponents();
        engine::registerAudioTypes();
        engine::registerAnimTypes();
        engine::registerUiTypes();
        game::registerCoreTypes();
        game::registerEconomyTypes();
        game::registerGameplayTypes();
        game::registerOnfootTypes();
        game::registerBikeTypes();
        kits::fps::registerFpsTypes();
        engine::EngineSettings s;
        s.assetsDir = KICKSTAND_ASSETS_DIR;
        engine = std::make_unique<engine::Engine>(s);
        physics = &engine->addModule(std::make_unique<engine::PhysicsModule>());
        engine->addModule(std::make_unique<engine::AnimationModule>());
        engine->addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        engine->addModule(std::make_unique<engine::UiSystem>());
        engine->loadSceneNow(std::filesystem::path(KICKSTAND_ASSETS_DIR) / "scenes/tests/BikeTrack.json");
        bike = engine::GameObject::findObjectOfType<game::BikeControl>();
        auto camera = engine::GameObject::findObjectOfType<game::BikeCamera>();
        camera->BikeAccelForward(1.0f);
        camera->BikeSteer(0.3f);
        for (int i = 0; i < 300; ++i) engine->frame(1.0 / 60.0);
    }
    std::unique_ptr<engine::Engine> engine;
    engine::PhysicsModule* physics = nullptr;
    engine::Ref<game::BikeControl> bike;
};

void BikeControlStep(benchmark::State& state) {
    Track t;
    for (auto _ : state) t.bike->fixedUpdate();
}
BENCHMARK(BikeControlStep);

void BikeControlAndPhysicsStep(benchmark::State& state) {
    Track t;
    for (auto _ : state) {
        t.bike->fixedUpdate();
        t.physics->physicsStep(0.02f);
    }
}
BENCHMARK(BikeControlAndPhysicsStep);

void BikeTrackFrame(benchmark::State& state) {
    Track t;
    for (auto _ : state) t.engine->frame(1.0 / 60.0);
}
BENCHMARK(BikeTrackFrame);

}  // namespace

BENCHMARK_MAIN();
