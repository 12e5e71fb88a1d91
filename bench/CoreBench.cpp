// Frame overhead of the engine core: an empty frame, and a frame of many updating components.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void update() override { angle += 1.0f; }
};

void EmptyFrame(benchmark::State& state) {
    engine::Engine e;
    for (auto _ : state) e.frame(1.0 / 60.0);
}
BENCHMARK(EmptyFrame);

void FrameOfUpdatingComponents(benchmark::State& state) {
    engine::Engine e;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::create("S")->addComponent<Spinner>();
    e.frame(1.0 / 60.0);
    for (auto _ : state) e.frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameOfUpdatingComponents)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
