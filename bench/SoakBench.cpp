// Memory between missions: one game process plays the whole game twice, mission after mission as
// `--autoplay N` plays each, for a new player and then again with every mission won. What the
// process holds at the menu after each mission, and how many engine objects are alive, is printed
// as a table. The first round loads each kind of content for the first time; in the second
// nothing new is loaded, so what it holds more at its end than at its start is growth: a leak, a
// cache that grows per load, an object left behind. A replay the demo does not win counts too: it
// loaded and left the same content. Counters: resident after each round, the second round's
// growth (memory and objects) from its first mission to its last, the peak.
#include "app/Application.h"
#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/ProcessMemory.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectCount.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kMissions = 19;
constexpr int kRounds = 2;
constexpr int kMostMenuFrames = 6000;

app::Options demoOptions(const std::filesystem::path& data) {
    app::Options options;
    options.headless = true;
    options.autoplay = 0;
    options.network = "on";
    options.logLevel = "warning";
    options.seed = 1;
    options.dataDir = data;
    return options;
}

// The scene changes at the next frame; a headless frame gives the reader thread a millisecond.
void backToTheMenu(app::Application& application) {
    engine::Engine& engine = application.engine();
    engine.loadScene(0);
    for (int frame = 0; frame < kMostMenuFrames && (frame == 0 || engine.loading() || engine.activeScene().buildIndex != 0);
         ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        application.advanceFrame();
    }
}

void BM_SoakTwoWholeGames(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / ("ks-soak-bench-" + std::to_string(::getpid()));
    std::vector<std::vector<double>> resident(kRounds);
    std::vector<std::vector<long>> objects(kRounds);
    std::vector<std::vector<std::string>> results(kRounds);
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        // No ad fills a slot, so the rounds play the same way.
        std::ofstream(data / "adnetwork.json") << R"({"consent":"accept","fill":0})";
        app::Application application(demoOptions(data));
        if (!application.setUp()) {
            state.SkipWithError("the game did not start");
            break;
        }
        for (int round = 0; round < kRounds; ++round) {
            for (int mission = 0; mission < kMissions; ++mission) {
                std::ostringstream out;
                const bool won = app::Autoplay(application, mission, out).run() == 0;
                // A replay the demo does not win still loaded and left the mission: back to the menu.
                if (!won) backToTheMenu(application);
                if (!won && round == 0) {
                    state.SkipWithError(fmt::format("mission {} was not won:\n{}", mission + 1, out.str()).c_str());
                    std::filesystem::remove_all(data);
                    return;
                }
                resident[round].push_back(app::ProcessMemory::residentMb());
                objects[round].push_back(engine::ObjectCount::live());
                results[round].push_back(won ? "won" : "not won");
            }
        }
    }
    std::filesystem::remove_all(data);
    if (resident[1].size() != kMissions) return;
    std::cout << "mission  round 1 MB  round 2 MB  round 1 objects  round 2 objects  round 2\n";
    for (int m = 0; m < kMissions; ++m)
        std::cout << fmt::format("{:7}  {:10.1f}  {:10.1f}  {:15}  {:15}  {}\n", m + 1, resident[0][m], resident[1][m],
                                 objects[0][m], objects[1][m], results[1][m]);
    state.counters["round1_end_MB"] = resident[0].back();
    state.counters["round2_end_MB"] = resident[1].back();
    state.counters["round2_growth_MB"] = resident[1].back() - resident[1].front();
    state.counters["round2_object_growth"] = static_cast<double>(objects[1].back() - objects[1].front());
    state.counters["peak_MB"] = app::ProcessMemory::peakMb();
}

}  // namespace

BENCHMARK(BM_SoakTwoWholeGames)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
