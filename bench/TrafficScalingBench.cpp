// A minute of the gameplay scene headless with 0, 30, 100 and 300 traffic cars, the player bike
// standing at the start. The other densities are copies of the game's content made for the run in a
// temporary folder; the shipped content is never touched. Reports the wall time per physics step,
// the cost per car per step over the run without cars, and simulated seconds per wall second; the
// same in the process's CPU time, which a machine busy with other work disturbs far less.
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kits/traffic/TrafficSystem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr double kStep = 0.02;
constexpr int kGameplayScene = 1;
constexpr int kSteps = 3000;  // a minute
const char* const kTrafficPrefab = "resources/Prefabs/Traffic.json";

// The game's content with the traffic prefab asking for `cars` cars wherever the lanes have room.
std::filesystem::path contentWithCars(int cars) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ks-traffic-bench-" + std::to_string(::getpid()) + "-" + std::to_string(cars));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(KICKSTAND_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
    nlohmann::json prefab;
    std::ifstream(dir / kTrafficPrefab) >> prefab;
    for (auto& component : prefab["components"]) {
        if (component["type"] != "TrafficSystem") continue;
        component["fields"]["density"] = 1000;
        component["fields"]["maxCars"] = cars;
        // Close enough together that 300 cars find room on the town's lanes.
        component["fields"]["spawnSpacing"] = 4;
    }
    std::ofstream(dir / kTrafficPrefab) << prefab.dump(2);
    return dir;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The step times of the run without cars, which the runs with cars are measured against.
double emptyStepUs = 0.0;
double emptyCpuStepUs = 0.0;

void TrafficMinute(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    const auto content = contentWithCars(wanted);
    double stepUs = 0.0, cpuStepUs = 0.0;
    std::size_t cars = 0;
    for (auto _ : state) {
        auto engine = app::headlessGame(content);
        // A returning player: the start does not stop for the choice of controls.
        engine->prefs().setInt("unlockedMax", 3);
        engine->loadScene(kGameplayScene);
        for (int i = 0; i < 30; ++i) engine->frame(kStep);
        auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
        cars = traffic ? traffic->cars().size() : 0;
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = processCpuSeconds();
        for (int i = 0; i < kSteps; ++i) engine->frame(kStep);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        stepUs = wall * 1e6 / kSteps;
        cpuStepUs = (processCpuSeconds() - cpuBegin) * 1e6 / kSteps;
    }
    std::filesystem::remove_all(content);
    if (wanted == 0) {
        emptyStepUs = stepUs;
        emptyCpuStepUs = cpuStepUs;
    }
    state.counters["cars"] = static_cast<double>(cars);
    state.counters["step_us"] = stepUs;
    state.counters["sim_per_wall"] = kStep * 1e6 / stepUs;
    state.counters["cpu_step_us"] = cpuStepUs;
    state.counters["sim_per_cpu"] = kStep * 1e6 / cpuStepUs;
    if (cars == 0) return;
    if (emptyStepUs > 0.0) state.counters["us_per_car_step"] = (stepUs - emptyStepUs) / static_cast<double>(cars);
    if (emptyCpuStepUs > 0.0)
        state.counters["cpu_us_per_car_step"] = (cpuStepUs - emptyCpuStepUs) / static_cast<double>(cars);
}

// The run without cars first: the others are measured against it.
BENCHMARK(TrafficMinute)->Arg(0)->Arg(30)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
