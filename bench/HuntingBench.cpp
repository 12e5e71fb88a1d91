// A frame of the gameplay scene as it ships (the town, its traffic, the HUD and managers) during the
// hunt of mission 12: the rider parked at the trail and the hunter walking into the meadow with the
// on-foot autopilot, among N animals wandering, running and charging (the mission's own five, made
// up to N from its templates, or none). Every frame carries one physics step. The animals' share
// of a frame is the difference between the runs with 20 animals and with none.
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/onfoot/AnimalAI.h"
#include "game/onfoot/OnFootAutopilot.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/traffic/TrafficSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 0.02;
constexpr int kGameplayScene = 1;
constexpr int kHuntingMission = 11;
const std::string kContent = "/Levels/Level11";

struct Hunt {
    explicit Hunt(int animals) {
        engine = app::headlessGame(KICKSTAND_ASSETS_DIR);
        engine->prefs().setInt("unlockedMax", 18);
        engine->prefs().setInt("currentLevel", kHuntingMission);
        engine->loadScene(kGameplayScene);
        frames(30);
        // Riding into the trail's volume parks the bike and sends the hunter on foot.
        engine::GameObject::find("/PlayerBike")->transform().setPosition({-300.0f, 1.0f, 470.0f});
        frames(10);
        setAnimals(animals);
        auto hunter = engine::GameObject::find("/FpsPlayer");
        hunter->getComponent<kits::fps::FpsPlayer>()->hitPoints = 1e9f;  // the boars may gore him all they like
        pilot = engine::GameObject::create("OnFootAutopilot")->addComponent<game::OnFootAutopilot>();
        pilot->patience = 1000.0f;
        pilot->walkTo({-215.0f, 0.0f, 470.0f});
        frames(5);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kStep);
    }

    // The mission's animals, made up to `count` in the meadow from its templates, or all removed.
    void setAnimals(int count) {
        auto existing = engine::GameObject::findObjectsOfType<game::AnimalAI>();
        if (count == 0) {
            for (const auto& animal : existing) engine::Object::destroy(animal->gameObjectRef());
            frames(1);
            return;
        }
        auto templates = engine::GameObject::find(kContent + "/AnimalTemplates");
        auto area = engine::GameObject::find(kContent + "/Areas/Meadow");
        auto patch = engine::GameObject::find(kContent + "/HuntingGround/Meadow");
        const auto& kinds = templates->transform().children();
        const auto& points = area->transform().children();
        for (int i = static_cast<int>(existing.size()); i < count; ++i) {
            const engine::Transform& spot = *points[static_cast<std::size_t>(i) % points.size()];
            auto copy = engine::Object::instantiate(kinds[static_cast<std::size_t>(i) % kinds.size()]->gameObject().self(),
                                                    spot.position(), spot.rotation(), patch->transformRef());
            copy->setActive(true);
            auto ai = copy->getComponent<game::AnimalAI>();
            ai->waypoints = area->transformRef();
            ai->StartMoving();
        }
        frames(1);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Ref<game::OnFootAutopilot> pilot;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void HuntingGroundFrame(benchmark::State& state) {
    Hunt hunt(static_cast<int>(state.range(0)));
    std::vector<double> frameUs;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        hunt.engine->frame(kStep);
        frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["frame_median_us"] = percentile(frameUs, 0.5);
    state.counters["frame_p99_us"] = percentile(frameUs, 0.99);
    auto animals = engine::GameObject::findObjectsOfType<game::AnimalAI>();
    state.counters["animals"] = static_cast<double>(animals.size());
    state.counters["animals_near"] = static_cast<double>(
        std::count_if(animals.begin(), animals.end(), [](const auto& a) { return a->playerInRange; }));
    auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
    state.counters["cars"] = traffic ? static_cast<double>(traffic->cars().size()) : 0.0;
}
// 40 s of the hunt, with 20 animals and with none.
BENCHMARK(HuntingGroundFrame)->Arg(20)->Arg(0)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
