// Frame time with the renderer: 300 meshes, shadows, a few lights and a full HUD canvas, drawn
// into a real window; and the gameplay scene as it ships (the town with its scenery, traffic, the
// first mission and the HUD) with the bike riding itself across the town. Needs a display: run it under xvfb-run (-a -s "-screen 0 1280x720x24") for
// Mesa's software renderer, or on a desktop for the GPU.
//   cpu_ms: CPU time of the game's thread in engine.frame() (the frame with its draw calls; with a
//           software renderer this includes the vertex work the driver does on that thread),
//   wall_ms: the same in elapsed time (adds waits for the driver, such as the shadow map),
//   swap_ms: the buffer swap after it (with a software renderer, most of the pixel work).
#include "app/Options.h"
#include "app/Wiring.h"
#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/RenderSettingsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/bike/BikeAutopilot.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

Ref<GameObject> uiElement(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size) {
    auto go = GameObject::create(name, parent);
    auto rt = go->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

// A track-side scene: ground, 300 mixed primitives in five looks, a sun, brake lights and a HUD
// of gauges, buttons and labels.
void buildScene(std::vector<std::shared_ptr<Material>>& looks) {
    auto& s = RenderSettings::current();
    s.fog = true;
    s.fogEndDistance = 200;
    auto cam = GameObject::create("Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    cam->transform().setPosition({0, 8, -20});
    cam->transform().setEulerAngles({18, 0, 0});
    auto sun = GameObject::create("Sun");
    auto light = sun->addComponent<Light>();
    light->type = LightType::Directional;
    sun->transform().setEulerAngles({50, -30, 0});
    for (int i = 0; i < 4; ++i) {
        auto lamp = GameObject::create("Brake light");
        lamp->transform().setPosition({static_cast<float>(i) * 6.0f - 9.0f, 1, 5});
        auto l = lamp->addComponent<Light>();
        l->color = Color::red();
        l->range = 6;
    }
    for (int i = 0; i < 5; ++i) {
        auto m = std::make_shared<Material>();
        m->color = {0.2f + 0.15f * static_cast<float>(i), 0.5f, 0.8f - 0.1f * static_cast<float>(i), 1};
        looks.push_back(m);
    }
    auto ground = GameObject::create("Ground");
    auto plane = ground->addComponent<MeshFilter>();
    plane->shape = MeshShape::Plane;
    plane->size = {200, 0, 200};
    ground->addComponent<MeshRenderer>();
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cone};
    for (int i = 0; i < 299; ++i) {
        auto go = GameObject::create("Prop " + std::to_string(i));
        go->transform().setPosition({static_cast<float>(i % 25) * 3.0f - 36.0f, 0.6f, static_cast<float>(i / 25) * 4.0f});
        go->transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        auto f = go->addComponent<MeshFilter>();
        f->shape = shapes[i % 5];
        f->size = {1.2f, 1.2f, 1.2f};
        go->addComponent<MeshRenderer>()->materials.push_back(Ref<Material>(looks[static_cast<std::size_t>(i % 5)]));
    }
    auto canvas = GameObject::create("HUD");
    canvas->addComponent<Canvas>();
    for (int i = 0; i < 10; ++i) {
        auto panel = uiElement("Panel", &canvas->transform(), {20.0f + 125.0f * static_cast<float>(i), 630}, {115, 70});
        panel->addComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.6f};
        auto label = uiElement("Label", &panel->transform(), {5, 5}, {105, 60});
        auto text = label->addComponent<Text>();
        text->text = "Value " + std::to_string(i * 17);
        text->fontSize = 20;
    }
    for (int i = 0; i < 3; ++i) {
        auto gauge = uiElement("Gauge", &canvas->transform(), {900.0f + 120.0f * static_cast<float>(i), 40}, {100, 100});
        auto image = gauge->addComponent<Image>();
        image->fillMethod = FillMethod::Radial360;
        image->setFillAmount(0.3f * static_cast<float>(i + 1));
        image->color = Color::green();
    }
    for (int i = 0; i < 4; ++i) {
        auto button = uiElement("Button", &canvas->transform(), {20.0f + 150.0f * static_cast<float>(i), 30}, {140, 70});
        button->addComponent<Image>()->color = {0.9f, 0.5f, 0.2f, 1};
        auto label = uiElement("Caption", &button->transform(), {10, 10}, {120, 50});
        label->addComponent<Text>()->text = "Button";
    }
}

// CPU time of this thread alone: what the frame costs the game's thread, without the time it
// waits for the renderer's worker threads or the GPU.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// Runs `frame` once per iteration and reports the game thread's CPU and wall time per frame (the
// swap after it apart), medians and 99th percentiles.
void timeFrames(benchmark::State& state, WindowHost& host, const std::function<void()>& frame) {
    std::vector<double> cpu, wall, swap;
    for (auto _ : state) {
        const double c0 = threadCpuMs();
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        cpu.push_back(threadCpuMs() - c0);
        host.swap();
        const auto t2 = Clock::now();
        wall.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        swap.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    state.counters["cpu_ms_median"] = percentile(cpu, 0.5);
    state.counters["cpu_ms_p99"] = percentile(cpu, 0.99);
    state.counters["wall_ms_median"] = percentile(wall, 0.5);
    state.counters["wall_ms_p99"] = percentile(wall, 0.99);
    state.counters["swap_ms_median"] = percentile(swap, 0.5);
}

// A window without vsync, so a frame's figures are its own; the benchmark is skipped without one.
bool openWindow(benchmark::State& state, WindowHost& host) {
    WindowOptions options;
    options.vsync = false;
    if (host.open(options)) return true;
    state.SkipWithError("no window: run under xvfb-run or on a desktop");
    return false;
}

void BM_FrameWith300MeshesAndHud(benchmark::State& state) {
    WindowHost host;
    if (!openWindow(state, host)) return;
    Engine engine;
    engine.addModule(std::make_unique<RenderSettingsModule>());
    engine.addModule(std::make_unique<AnimationModule>());
    auto& ui = engine.addModule(std::make_unique<UiSystem>());
    auto& renderer = engine.addModule(std::make_unique<GlRenderer>(host));
    // Argument 0: without the shadow map, to show what the shadow pass costs.
    if (state.range(0) == 0) renderer.setShadowDistance(0);
    std::vector<std::shared_ptr<Material>> looks;
    buildScene(looks);
    ui.setScreenSize(glm::vec2(host.size()));
    for (int i = 0; i < 10; ++i) {  // warm: meshes uploaded, glyphs in the atlas
        engine.frame(1.0 / 60.0);
        host.swap();
    }
    timeFrames(state, host, [&] {
        host.pollEvents(engine.input());
        engine.frame(1.0 / 60.0);
    });
    state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
}
BENCHMARK(BM_FrameWith300MeshesAndHud)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_TownFrameRiding(benchmark::State& state) {
    WindowHost host;
    if (!openWindow(state, host)) return;
    app::registerAllTypes();
    EngineSettings settings;
    settings.assetsDir = KICKSTAND_ASSETS_DIR;
    Engine engine(settings);
    app::Options game;
    game.network = "on";
    app::addModules(engine, game, &host);
    auto* ui = engine.module<UiSystem>();
    auto* renderer = engine.module<GlRenderer>();
    // A returning player: the start does not stop for the choice of controls.
    engine.prefs().setInt("unlockedMax", 3);
    engine.loadScene(1);
    auto frame = [&] {
        host.pollEvents(engine.input());
        ui->setScreenSize(glm::vec2(host.size()));
        engine.frame(1.0 / 60.0);
    };
    for (int i = 0; i < 30; ++i) {
        frame();
        host.swap();
    }
    auto bike = GameObject::findObjectOfType<game::BikeControl>();
    if (!bike) {
        state.SkipWithError("the gameplay scene has no bike");
        return;
    }
    auto pilot = bike->gameObject().addComponent<game::BikeAutopilot>();
    pilot->bikeCamera = GameObject::findObjectOfType<game::BikeCamera>();
    // Out west over the bridge and north to the camp site, past the lake and its boats.
    pilot->setWaypoints({refOf(&GameObject::find("/World/Town/Places/CampSite")->transform())});
    for (int i = 0; i < 120; ++i) {  // up to speed, meshes uploaded
        frame();
        host.swap();
    }
    timeFrames(state, host, frame);
    if (!renderer) return;
    const GlFrameStats& f = renderer->lastFrame();
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["instances"] = f.instances;
    state.counters["shadow_casters"] = f.shadowCasters;
    state.counters["vertices"] = static_cast<double>(f.vertices);
    state.counters["shadow_vertices"] = static_cast<double>(f.shadowVertices);
}
BENCHMARK(BM_TownFrameRiding)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
