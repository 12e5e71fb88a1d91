// Scene building on the main thread: the gameplay scene from its parsed file (prefab templates
// already loaded) and from the template of its first load (every later visit), a prefab template
// made from its parsed file (the first visit), and copies of templates (every prefab use and
// every instantiate).
#include "app/Wiring.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneCache.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFileReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The folder comes from a macro, so it is fixed when the benchmark is compiled.
const std::filesystem::path kAssets = KICKSTAND_ASSETS_DIR;

// Counts the object itself plus its whole subtree by recursion: a leaf gives 1, a root with two
// leaves gives 3.
int countObjects(const engine::GameObject& go) {
    int n = 1;
    for (const engine::Transform* c : go.transform().children()) n += countObjects(c->gameObject());
    return n;
}

// Parsing and one full build happen before the timed loop, so the loop measures building from a
// document already in memory. The engine stays in scope for the whole run although it is not used
// by name again.
void BuildGameplayScene(benchmark::State& state) {
    auto engine = app::headlessGame(kAssets);
    const auto file = kAssets / "scenes/Gameplay.json";
    auto doc = engine::Resources::readJson(file);
    auto warm = engine::SceneBuilder::buildScene(*doc, file.string());
    // Once an error is set before the loop, the benchmark library runs no iterations of it.
    if (!warm.errors.empty()) state.SkipWithError("the gameplay scene has errors");
    int objects = 0;
    for (const auto& r : warm.roots) objects += countObjects(*r);
    for (auto _ : state) {
        // The result dies at the end of each iteration, so the time includes tearing the scene
        // down.
        auto built = engine::SceneBuilder::buildScene(*doc, file.string());
        benchmark::DoNotOptimize(built.roots.data());
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BuildGameplayScene)->Unit(benchmark::kMillisecond);

// The gameplay scene loaded again in the same run: a copy of the template of its first load.
void CopyGameplayScene(benchmark::State& state) {
    auto engine = app::headlessGame(kAssets);
    const auto file = (kAssets / "scenes/Gameplay.json").string();
    const auto read = engine::SceneFileReader::read(file, nullptr);
    engine::SceneCache cache;
    // This first load gets the parsed document and fills the cache outside the timing. If the read
    // or the load fails, the loop below does not run, so its dereference of the result is not
    // reached.
    if (!read.text || !cache.load(file, read.text, read.doc.get())) state.SkipWithError("the gameplay scene has errors");
    for (auto _ : state) {
        // No document is passed: the same file and text have to be answered from the cached
        // template.
        auto built = cache.load(file, read.text, nullptr);
        benchmark::DoNotOptimize(built->roots.data());
    }
}
BENCHMARK(CopyGameplayScene)->Unit(benchmark::kMillisecond);

// Times buildPrefab alone, with the file read once beforehand. The name is a path below the
// resources folder without its extension: "Prefabs/Town" reads Prefabs/Town.json.
void BuildTemplate(benchmark::State& state, const std::string& name) {
    auto engine = app::headlessGame(kAssets);
    const auto file = engine->resources().resourcesDir() / (name + ".json");
    auto doc = engine::Resources::readJson(file);
    for (auto _ : state) {
        // A fresh list for each build keeps errors from piling up across iterations.
        std::vector<engine::ContentError> errors;
        auto root = engine::SceneBuilder::buildPrefab(*doc, file.string(), errors);
        if (!root) state.SkipWithError("the prefab has errors");
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK_CAPTURE(BuildTemplate, Town, std::string("Prefabs/Town"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildTemplate, PlayerBike, std::string("Prefabs/PlayerBike"))->Unit(benchmark::kMillisecond);

// The template is loaded once, and each iteration copies it and destroys the copy.
void CopyTemplate(benchmark::State& state, const std::string& name) {
    auto engine = app::headlessGame(kAssets);
    auto tmpl = engine::Resources::load(name);
    if (!tmpl) {
        state.SkipWithError("no such prefab");
        // Leaving here matters: the object count after the loop dereferences the template.
        return;
    }
    for (auto _ : state) {
        auto copy = engine::SceneBuilder::copy(*tmpl);
        benchmark::DoNotOptimize(copy.get());
    }
    state.counters["objects"] = countObjects(*tmpl);
}
BENCHMARK_CAPTURE(CopyTemplate, Town, std::string("Prefabs/Town"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyTemplate, PlayerBike, std::string("Prefabs/PlayerBike"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyTemplate, BikeHud, std::string("Prefabs/BikeHud"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyTemplate, Level1, std::string("Levels/Level1"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
