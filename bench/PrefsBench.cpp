#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A data directory of its own for one benchmark, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "kickstand-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// What a ride may keep up to date every physics step.
const std::string kStepKeys[] = {"ride.distance", "ride.topSpeed", "ride.airTime", "ride.leanMax"};

// Per write: memory only, however often the same keys change before the frame ends.
void BM_SetFloatFourKeysPerStep(benchmark::State& state) {
    ScratchDir dir;
    engine::PreferenceStore store(dir.path());
    float value = 0.0f;
    for (auto _ : state) {
        for (const std::string& key : kStepKeys) store.setFloat(key, value);
        value += 0.02f;
    }
    benchmark::DoNotOptimize(store.values());
    state.counters["per_write"] =
        benchmark::Counter(4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetFloatFourKeysPerStep);

// The end-of-frame flush of those four keys (their four writes included).
void BM_FlushFourKeys(benchmark::State& state) {
    ScratchDir dir;
    engine::PreferenceStore store(dir.path());
    float value = 0.0f;
    for (auto _ : state) {
        for (const std::string& key : kStepKeys) store.setFloat(key, value);
        store.flush();
        value += 0.02f;
    }
    if (!store.persistent() || store.dirty()) state.SkipWithError("the store did not write its file");
}
BENCHMARK(BM_FlushFourKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
