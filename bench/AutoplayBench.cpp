// Whole missions played by the demo mode, headless, as `kickstand --headless --autoplay N` plays
// them: menu, mission list, loading, control choice, the ride to the finish, the result and the
// way back to the menu. The first mission for a new player; the first gas-station mission (its
// stop at the pump: the cut-scene, the walk with the nozzle and the meter) for a new player who
// has won the first. Reports simulated seconds per wall-clock second, the same per second of the
// process's CPU time (which other work on the machine disturbs far less) and the process's peak memory.
#include "app/Application.h"
#include "app/Autoplay.h"
#include "app/Options.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

app::Options demoOptions(const std::filesystem::path& data, int mission) {
    app::Options options;
    options.headless = true;
    options.autoplay = mission;
    options.network = "on";
    options.logLevel = "warning";
    options.dataDir = data;
    return options;
}

// A new player's store with the missions before `mission` won: seeded by a first start.
bool unlockUpTo(const std::filesystem::path& data, int mission) {
    if (mission == 0) return true;
    app::Options options = demoOptions(data, 0);
    options.autoplay.reset();
    app::Application application(options);
    if (!application.setUp()) return false;
    application.advanceFrame();
    application.engine().prefs().setInt("unlockedMax", mission);
    application.advanceFrame();
    return true;
}

void playMission(benchmark::State& state, int mission) {
    const auto data = std::filesystem::temp_directory_path() / ("ks-autoplay-bench-" + std::to_string(::getpid()));
    double simulated = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);  // a new player every time
        if (!unlockUpTo(data, mission)) {
            state.SkipWithError("the game did not start to seed the player's progress");
            break;
        }
        app::Application application(demoOptions(data, mission));
        if (!application.setUp()) {
            state.SkipWithError("the game did not start");
            break;
        }
        std::ostringstream out;
        app::Autoplay autoplay(application, mission, out);
        const auto started = std::chrono::steady_clock::now();
        const double cpuStarted = processCpuSeconds();
        const int code = autoplay.run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        cpu += processCpuSeconds() - cpuStarted;
        simulated += application.engine().clock().unscaledTime;
        if (code != 0) {
            state.SkipWithError(("mission " + std::to_string(mission) + " was not won:\n" + out.str()).c_str());
            break;
        }
    }
    std::filesystem::remove_all(data);
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0.0;
    state.counters["sim_per_cpu"] = cpu > 0 ? simulated / cpu : 0.0;
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_AutoplayFirstMission(benchmark::State& state) { playMission(state, 0); }
void BM_AutoplayGasStationMission(benchmark::State& state) { playMission(state, 1); }

}  // namespace

BENCHMARK(BM_AutoplayFirstMission)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_AutoplayGasStationMission)->Unit(benchmark::kSecond)->Iterations(3);

BENCHMARK_MAIN();
