/*
 * Assembles the game's engine and gives the automation console its commands. addModules turns the
 * options into a network override, ad settings and an audio output, and adds the renderer only
 * when there is a window; headlessGame registers the types first and then takes the same path
 * without one. Command handlers that need the Application keep a reference to it, so it must
 * outlive their use. They look modules up when called, throw CommandError for a bad request or an
 * absent module, and otherwise answer with JSON.
 */
#include "app/Wiring.h"

#include "app/Application.h"
#include "app/AutomationConsole.h"
#include "engine/core/Engine.h"
#include "engine/anim/AlphaChannel.h"
#include "engine/anim/AnimationModule.h"
#include "engine/anim/CutScene.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/RenderSettingsModule.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/scenery/GameTest.h"
#include "game/economy/shop/ShopKitHooks.h"
#include "game/onfoot/FpsKitHooks.h"
#include "kits/ads/AdsModule.h"
#include "kits/ads/AdsSettingsFile.h"
#include "kits/analytics/AnalyticsModule.h"
#include "kits/review/ReviewModule.h"
#include "kits/traffic/TrafficTypes.h"

#include <cmath>

namespace app {
namespace {

using json = nlohmann::json;

// A "path" that is not a string, such as a number or null, is reported like an absent one.
std::string pathField(const json& c) {
    if (!c.contains("path") || !c["path"].is_string()) throw CommandError("missing \"path\"");
    return c["path"].get<std::string>();
}

// Turns an absent module into a command error, so callers can use the reference without a check.
engine::UiSystem& ui(Application& app) {
    auto* ui = app.engine().module<engine::UiSystem>();
    if (!ui) throw CommandError("this run has no UI");
    return *ui;
}

json pointerAnswer(const engine::PointerResult& r, const std::string& path) {
    if (!r.found) throw CommandError("no object at " + path);
    // The target is preferred and the plain hit is the fallback. An object that was found but
    // where nothing took the pointer is no error: "hit" is then null.
    engine::GameObject* took = r.target ? r.target.get() : r.hit.get();
    return {{"hit", took ? json(took->path()) : json(nullptr)}, {"clicked", r.clicked}};
}

void addUiCommands(AutomationConsole& console, Application& app) {
    console.add("click", [&app](const json& c) {
        // The path is read before the UI is looked up, so a command that lacks both is told about
        // the path.
        const std::string p = pathField(c);
        return pointerAnswer(ui(app).click(p), p);
    });
    console.add("press", [&app](const json& c) {
        const std::string p = pathField(c);
        return pointerAnswer(ui(app).press(p), p);
    });
    console.add("release", [&app](const json& c) {
        const std::string p = pathField(c);
        return pointerAnswer(ui(app).release(p), p);
    });
    // Copied into the "text" command below, because this local is gone by the time a command runs.
    auto describe = [&app](const json& c) {
        const std::string p = pathField(c);
        auto go = engine::GameObject::find(p);
        if (!go) throw CommandError("no object at " + p);
        return ui(app).describe(*go).toJson();
    };
    console.add("ui", describe);
    console.add("text", [describe](const json& c) {
        json d = describe(c);
        // Objects without text still have a description, so the absence is turned into an error
        // here rather than answered as null.
        if (!d.contains("text") || d["text"].is_null()) throw CommandError("no text component at " + pathField(c));
        return json{{"text", d["text"]}};
    });
}

engine::AudioModule& audio(Application& app) {
    auto* a = app.engine().module<engine::AudioModule>();
    if (!a) throw CommandError("this run has no audio");
    return *a;
}

void addAudioCommands(AutomationConsole& console, Application& app) {
    console.add("audio", [&app](const json& c) {
        const std::string p = pathField(c);
        auto go = engine::GameObject::find(p);
        if (!go) throw CommandError("no object at " + p);
        auto info = audio(app).describe(*go);
        if (!info) throw CommandError("no audio source at " + p);
        // A source without a clip answers null, not an empty string; the log below does the same.
        return json{{"clip", info->clip.empty() ? json(nullptr) : json(info->clip)},
                    {"playing", info->playing},
                    {"volume", info->volume},
                    {"mute", info->mute},
                    {"pitch", info->pitch},
                    {"loop", info->loop},
                    {"maxDistance", info->maxDistance}};
    });
    console.add("audio_log", [&app](const json& c) {
        // Without "since" the log is asked for from 0. "next" goes back with the entries, so a
        // client can continue from there instead of reading them again.
        auto page = audio(app).logSince(c.value("since", std::size_t{0}));
        json entries = json::array();
        for (const auto& e : page.entries)
            entries.push_back({{"source", e.source}, {"clip", e.clip.empty() ? json(nullptr) : json(e.clip)}, {"kind", e.kind}});
        return json{{"entries", entries}, {"next", page.next}};
    });
}

// Fades reach an object's opacity through its canvas group, else its image or text.
engine::AlphaChannel uiAlpha(engine::GameObject& go) {
    engine::AlphaChannel ch;
    if (auto group = go.getComponent<engine::CanvasGroup>()) {
        ch.owner = group;
        // Both functions check the reference at each call, because a fade may hold the channel
        // longer than the component lives. Reading then gives 0 and writing does nothing.
        ch.get = [group] { return group ? group->alpha : 0.0f; };
        ch.set = [group](float a) {
            if (group) group->alpha = a;
        };
        // Returning here gives the group precedence on an object that has a graphic as well.
        return ch;
    }
    if (auto g = go.getComponent<engine::Graphic>()) {
        ch.owner = g;
        ch.get = [g] { return g ? g->color.a : 0.0f; };
        // Only the alpha part is written, so the graphic keeps its tint through a fade.
        ch.set = [g](float a) {
            if (g) g->color.a = a;
        };
    }
    // With neither component the channel goes back without an owner, getter or setter.
    return ch;
}

void addWindowCommands(AutomationConsole& console, Application& app) {
    console.add("screenshot", [&app](const json& c) {
        if (!c.contains("file") || !c["file"].is_string()) throw CommandError("missing \"file\"");
        if (!app.window()) throw CommandError("screenshots need a window (this run is headless)");
        if (!app.window()->screenshot(c["file"].get<std::string>())) throw CommandError("the screenshot could not be written");
        return json::object();
    });
    console.add("gyro", [&app](const json& c) {
        // An absent "attitude" and an explicit null are treated alike: both take the attitude back
        // to none. value() returns a copy, which the const reference keeps alive.
        const json& a = c.value("attitude", json());
        if (a.is_null()) {
            app.engine().input().setGyroAttitude(std::nullopt);
            return json::object();
        }
        if (!a.is_array() || a.size() != 4) throw CommandError("\"attitude\" is [x, y, z, w] or null");
        // A number such as 1e300 is valid JSON but does not fit a float, so being a number is not
        // enough.
        for (const auto& v : a)
            if (!v.is_number() || !std::isfinite(v.get<float>())) throw CommandError("\"attitude\" is [x, y, z, w] or null");
        // The command lists x, y, z, w while the glm constructor takes w first: [0, 0, 0, 1]
        // becomes quat(1, 0, 0, 0), no rotation.
        app.engine().input().setGyroAttitude(glm::quat(a[3].get<float>(), a[0].get<float>(), a[1].get<float>(), a[2].get<float>()));
        return json::object();
    });
}

void addAnimCommands(AutomationConsole& console) {
    console.add("cutscene", [](const json& c) {
        const std::string p = pathField(c);
        auto go = engine::GameObject::find(p);
        if (!go) throw CommandError("no object at " + p);
        auto scene = go->getComponent<engine::CutScene>();
        if (!scene) throw CommandError("no cut-scene at " + p);
        return json{{"playing", scene->isPlaying()}, {"time", scene->time()}, {"duration", scene->length()}};
    });
}

// {"cmd":"ads"} answers the network's state; any of the settings keys changes that setting, and
// "offline", "closeNow", "earnNow" and "consent" act on the network at once.
json adsCommand(Application& app, const json& c) {
    auto* ads = app.engine().module<kits::ads::AdsModule>();
    if (!ads) throw CommandError("this run has no ad network");
    // Settings are gathered here and applied in one call after the loop, so an unknown key is
    // refused before any setting changes.
    json settings = json::object();
    for (const auto& [key, value] : c.items()) {
        if (key == "cmd" || key == "offline" || key == "closeNow" || key == "earnNow") continue;
        // Only these two words answer the consent question; another value goes on as an ordinary
        // setting and must pass the check on its key.
        if (key == "consent" && (value == "accept" || value == "decline")) {
            ads->consent().answer(value == "accept");
            continue;
        }
        if (!kits::ads::AdsSettingsFile::knows(key)) throw CommandError("unknown ads setting \"" + key + "\"");
        settings[key] = value;
    }
    // A result above zero is taken as settings that were refused.
    if (kits::ads::AdsSettingsFile::apply(settings, "the console", ads->settings()) > 0)
        throw CommandError("bad ads setting (the log names it)");
    if (c.contains("offline")) {
        if (!c["offline"].is_boolean()) throw CommandError("\"offline\" must be true or false");
        // The sense is inverted: offline true means reachable false. The "network" command and
        // addModules write this same override, so the latest of them decides.
        engine::NetworkReachability::setOverride(!c["offline"].get<bool>());
    }
    // An action runs only when its flag is true, and the answer is true only if the presenter also
    // says so. The braces evaluate in order, so with both flags closing comes before earning.
    json answer = {{"closed", c.value("closeNow", false) && ads->presenter().close()},
                   {"earned", c.value("earnNow", false) && ads->presenter().earnNow()}};
    // Described last, so the answer shows the state after the changes and actions above.
    answer.update(ads->describe());
    return answer;
}

void addServiceCommands(AutomationConsole& console, Application& app) {
    console.add("analytics", [&app](const json&) {
        auto* a = app.engine().module<kits::analytics::AnalyticsModule>();
        if (!a) throw CommandError("this run has no analytics");
        return json{{"events", a->sdk().events()}};
    });
    console.add("ads", [&app](const json& c) { return adsCommand(app, c); });
    console.add("network", [](const json& c) {
        if (!c.contains("reachable") || !c["reachable"].is_boolean()) throw CommandError("\"reachable\" must be true or false");
        engine::NetworkReachability::setOverride(c["reachable"].get<bool>());
        return json::object();
    });
}

// The player's own settings file in the data directory, when there is one.
kits::ads::AdsSettings adsSettings(const Options& options) {
    // A content check works with the default settings and does not read the player's file.
    if (options.checkContent) return {};
    const auto dir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    return kits::ads::AdsSettingsFile::read(dir / "adnetwork.json");
}

}  // namespace

void registerAllTypes() {
    game::registerGameTypes();
    game::installFpsKitHooks();
    game::installShopKitHooks();
}

std::unique_ptr<engine::Engine> headlessGame(const std::filesystem::path& assetsDir) {
    registerAllTypes();
    engine::EngineSettings settings;
    settings.assetsDir = assetsDir;
    settings.waitForSceneFiles = true;
    auto engine = std::make_unique<engine::Engine>(settings);
    Options options;
    options.headless = true;
    // Fixes reachability, so tests and benchmarks do not vary with the machine's connection.
    options.network = "on";
    addModules(*engine, options, nullptr);
    return engine;
}

void addModules(engine::Engine& engine, const Options& options, engine::WindowHost* window) {
    if (options.network == "on") engine::NetworkReachability::setOverride(true);
    else if (options.network == "off") engine::NetworkReachability::setOverride(false);
    else engine::NetworkReachability::setOverride(std::nullopt);
    engine.addModule(std::make_unique<kits::analytics::AnalyticsModule>());
    // The flag tells the ads, and the review module below, whether there is a window to show
    // anything in.
    engine.addModule(std::make_unique<kits::ads::AdsModule>(adsSettings(options), window != nullptr));
    engine.addModule(std::make_unique<kits::review::ReviewModule>(kits::review::ReviewSettings{}, window != nullptr));
    engine.addModule(std::make_unique<engine::PhysicsModule>());
    engine::registerRenderAssets(engine.resources());
    kits::traffic::registerTrafficAssets(engine.resources());
    engine.addModule(std::make_unique<engine::RenderSettingsModule>());
    engine.addModule(std::make_unique<engine::AnimationModule>());
    // Lets animation code fade UI objects through uiAlpha. This finder and the test panel's flag
    // below are static too, so they belong to the process, not to one engine.
    engine::AlphaChannel::setFinder(uiAlpha);
    game::GameTest::allowed() = options.testPanel;
    engine.addModule(std::make_unique<engine::UiSystem>());
    // Headless runs never touch the sound device.
    const auto output = options.headless || options.checkContent ? engine::AudioOutput::Silent : engine::AudioOutput::Device;
    engine.addModule(std::make_unique<engine::AudioModule>(output));
    if (window) engine.addModule(std::make_unique<engine::GlRenderer>(*window));
}

// Commands are added whatever modules this run has; one whose module is absent answers with an
// error when used.
void addConsoleCommands(AutomationConsole& console, Application& app) {
    addUiCommands(console, app);
    addAudioCommands(console, app);
    addAnimCommands(console);
    addServiceCommands(console, app);
    addWindowCommands(console, app);
}

}  // namespace app
