// What asking for a manager costs: on the bike test track, which has no UIManager, the bike and its
// camera ask for one every frame; in the gameplay scene every manager is there. The track's frame
// shows the share the lookups take of a frame.
#include "app/Options.h"
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr double kStep = 0.02;

std::unique_ptr<engine::Engine> bikeTrack() {
    auto engine = app::headlessGame(KICKSTAND_ASSETS_DIR);
    engine->loadSceneNow(std::filesystem::path(KICKSTAND_ASSETS_DIR) / "scenes/tests/BikeTrack.json");
    for (int i = 0; i < 30; ++i) engine->frame(kStep);
    return engine;
}

void MissingManagerLookup(benchmark::State& state) {
    auto engine = bikeTrack();
    for (auto _ : state) benchmark::DoNotOptimize(game::UIManager::Instance());
}
BENCHMARK(MissingManagerLookup);

void PresentManagerLookup(benchmark::State& state) {
    auto engine = app::headlessGame(KICKSTAND_ASSETS_DIR);
    engine->prefs().setInt("unlockedMax", 3);
    engine->loadScene(1);
    for (int i = 0; i < 30; ++i) engine->frame(kStep);
    for (auto _ : state) benchmark::DoNotOptimize(game::ReferenceManager::Instance());
}
BENCHMARK(PresentManagerLookup);

void BikeTrackFrame(benchmark::State& state) {
    auto engine = bikeTrack();
    for (auto _ : state) engine->frame(kStep);
}
BENCHMARK(BikeTrackFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
