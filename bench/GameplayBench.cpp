// A frame of the gameplay scene as it ships (the town, 30 traffic cars, the first mission, the HUD
// and its managers) with the player bike riding itself across the town: every frame here carries
// one physics step, the worst case of a 60 Hz frame over the 50 Hz physics.
#include "app/Options.h"
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeAutopilot.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "kits/traffic/TrafficSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr double kStep = 0.02;
constexpr int kGameplayScene = 1;

struct Town {
    Town() {
        engine = app::headlessGame(KICKSTAND_ASSETS_DIR);
        // A returning player: the start does not stop for the choice of controls.
        engine->prefs().setInt("unlockedMax", 3);
        engine->loadScene(kGameplayScene);
        for (int i = 0; i < 30; ++i) engine->frame(kStep);
        auto bike = engine::GameObject::findObjectOfType<game::BikeControl>();
        pilot = bike->gameObject().addComponent<game::BikeAutopilot>();
        pilot->bikeCamera = engine::GameObject::findObjectOfType<game::BikeCamera>();
        // The longest ride of the missions, away from the first mission's goal: out west over the
        // bridge and north to the camp site.
        auto goal = engine::GameObject::find("/World/Town/Places/CampSite");
        pilot->setWaypoints({engine::refOf(&goal->transform())});
        // Up to speed before timing.
        for (int i = 0; i < 250; ++i) engine->frame(kStep);
    }
    std::unique_ptr<engine::Engine> engine;
    engine::Ref<game::BikeAutopilot> pilot;
};

// CPU time of this thread alone: what the frame costs, without the time a busy machine keeps it waiting.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void TownFrameWithTrafficAndAutopilot(benchmark::State& state) {
    Town t;
    const float toGoal = t.pilot->distanceToGoal();
    std::vector<double> frameMs, cpuMs;
    for (auto _ : state) {
        const double cpuBegin = threadCpuMs();
        const auto begin = std::chrono::steady_clock::now();
        t.engine->frame(kStep);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        cpuMs.push_back(threadCpuMs() - cpuBegin);
    }
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
    state.counters["cpu_median_ms"] = percentile(cpuMs, 0.5);
    state.counters["cpu_p99_ms"] = percentile(cpuMs, 0.99);
    state.counters["bodies"] = static_cast<double>(engine::GameObject::findObjectsOfType<engine::Rigidbody>().size());
    state.counters["colliders"] = static_cast<double>(engine::GameObject::findObjectsOfType<engine::Collider>().size());
    auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
    state.counters["cars"] = traffic ? static_cast<double>(traffic->cars().size()) : 0.0;
    // How far the bike rode while timed: a bike standing still would time a lighter frame.
    state.counters["ridden_m"] = toGoal - t.pilot->distanceToGoal();
}
// 60 s of riding.
BENCHMARK(TownFrameWithTrafficAndAutopilot)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
