// A frame of the gameplay scene as it ships (the town, 30 traffic cars, the first mission, the HUD
// and its managers) with the player on foot, walked along the High Street by the on-foot
// autopilot. Every frame here carries one physics step. The kit's own share (walker, look, head
// bob, use ray, weapons, HUD) is timed apart: its components are called by the bench in the
// frame's order instead of by the frame.
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Rotation.h"
#include "game/onfoot/OnFootAutopilot.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsDesktopControls.h"
#include "kits/fps/FpsHeadBob.h"
#include "kits/fps/FpsHud.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsUse.h"
#include "kits/fps/FpsWeapons.h"
#include "kits/traffic/TrafficSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double kStep = 0.02;
constexpr int kGameplayScene = 1;

struct OnFoot {
    OnFoot() {
        engine = app::headlessGame(KICKSTAND_ASSETS_DIR);
        engine->prefs().setInt("unlockedMax", 3);
        engine->loadScene(kGameplayScene);
        for (int i = 0; i < 30; ++i) engine->frame(kStep);
        player = engine::Object::instantiate(engine::Resources::load("Prefabs/FpsPlayer"), glm::vec3(16.0f, 0.3f, 6.6f),
                                             engine::Rotation::euler(0.0f, 90.0f, 0.0f));
        engine::Object::instantiate(engine::Resources::load("Prefabs/FpsCanvas"));
        pilot = engine::GameObject::create("OnFootAutopilot")->addComponent<game::OnFootAutopilot>();
        pilot->patience = 1000.0f;
        for (int i = 0; i < 5; ++i) engine->frame(kStep);
        controller = player->getComponent<kits::fps::FpsController>();
        health = player->getComponent<kits::fps::FpsPlayer>();
        controls = player->getComponent<kits::fps::FpsDesktopControls>();
        look = player->getComponentInChildren<kits::fps::FpsLook>();
        bob = player->getComponentInChildren<kits::fps::FpsHeadBob>();
        use = player->getComponentInChildren<kits::fps::FpsUse>();
        weapons = player->getComponentInChildren<kits::fps::FpsWeapons>();
        hud = engine::GameObject::findObjectOfType<kits::fps::FpsHud>();
        pilot->controller = controller;
        pilot->look = look;
        pilot->use = use;
        pilot->weapons = weapons;
        for (engine::Component* c : kit()) c->setEnabled(false);
        pilot->walkTo({284.0f, 0.0f, 6.6f});
    }

    std::vector<engine::Component*> kit() const {
        return {controller.get(), health.get(), controls.get(), look.get(), bob.get(), use.get(), weapons.get(), hud.get()};
    }

    // The kit's work of one frame with one physics step, in the frame's order.
    void kitFrame() {
        controller->fixedUpdate();
        controls->update();
        health->update();
        look->update();
        use->update();
        weapons->update();
        hud->update();
        bob->lateUpdate();
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Ref<engine::GameObject> player;
    engine::Ref<game::OnFootAutopilot> pilot;
    engine::Ref<kits::fps::FpsController> controller;
    engine::Ref<kits::fps::FpsPlayer> health;
    engine::Ref<kits::fps::FpsDesktopControls> controls;
    engine::Ref<kits::fps::FpsLook> look;
    engine::Ref<kits::fps::FpsHeadBob> bob;
    engine::Ref<kits::fps::FpsUse> use;
    engine::Ref<kits::fps::FpsWeapons> weapons;
    engine::Ref<kits::fps::FpsHud> hud;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void TownFrameOnFootWithTraffic(benchmark::State& state) {
    OnFoot t;
    const glm::vec3 from = t.player->transform().position();
    std::vector<double> kitUs, frameMs;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        t.kitFrame();
        const auto kitDone = std::chrono::steady_clock::now();
        t.engine->frame(kStep);
        const auto end = std::chrono::steady_clock::now();
        kitUs.push_back(std::chrono::duration<double, std::micro>(kitDone - begin).count());
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    }
    state.counters["kit_median_us"] = percentile(kitUs, 0.5);
    state.counters["kit_p99_us"] = percentile(kitUs, 0.99);
    state.counters["frame_median_ms"] = percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
    auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
    state.counters["cars"] = traffic ? static_cast<double>(traffic->cars().size()) : 0.0;
    // How far the player walked while timed: a player standing still would time a lighter frame.
    state.counters["walked_m"] = glm::distance(t.player->transform().position(), from);
}
// 40 s on foot.
BENCHMARK(TownFrameOnFootWithTraffic)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
