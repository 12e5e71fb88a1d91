// The player bike on the flat test track: its own physics step, that step with the world's, and
// a whole frame of the track scene (camera, rider, dashboard values and skid marks).
#include "app/Options.h"
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// The track with the bike circling at speed, so every wheel rule and the boost stay in play.
struct Track {
    Track() {
        engine = app::headlessGame(KICKSTAND_ASSETS_DIR);
        physics = engine->module<engine::PhysicsModule>();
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
