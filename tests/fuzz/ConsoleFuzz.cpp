// Fuzz target: the automation console. Each line of the input is one command to the headless game
// on the bike test track, or with KICKSTAND_FUZZ_SCENE=N in the environment on the game's scene N
// (1: the town with its managers, the pump, the shop and a mission, where the errands' calls land);
// every line must get one JSON answer with "ok", never a crash, a hang or a sanitizer report.
#include "app/Application.h"
#include "app/AutomationConsole.h"
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Commands of many lines are cut here; frames and seconds beyond these are left out, since running
// a long time is what they ask for, not a hang.
constexpr int kMaxLines = 16;
constexpr double kMaxFrames = 120;
constexpr double kMaxSeconds = 2;
// The scene is loaded afresh this often, so state one input leaves does not pile up for ever.
constexpr long kReloadEvery = 200;
constexpr int kMostLoadingFrames = 6000;

struct Target {
    fs::path data;
    std::unique_ptr<app::Application> app;
    std::unique_ptr<app::AutomationConsole> console;
    long inputs = 0;
};

Target* g_target = nullptr;

void start(Target& t) {
    t.console.reset();
    t.app.reset();
    app::Options o;
    o.headless = o.automation = true;
    o.network = "on";
    o.dataDir = t.data;
    if (const char* scene = std::getenv("KICKSTAND_FUZZ_SCENE")) o.scene = std::atoi(scene);
    else o.sceneFile = fs::path(KICKSTAND_ASSETS_DIR) / "scenes/tests/BikeTrack.json";
    t.app = std::make_unique<app::Application>(o);
    if (!t.app->setUp()) std::abort();
    t.console = std::make_unique<app::AutomationConsole>(*t.app);
    app::addConsoleCommands(*t.console, *t.app);
    // A scene of the build table is read on a worker thread: the inputs start once it stands.
    for (int frame = 0; frame < kMostLoadingFrames && t.app->engine().loading(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        t.app->advanceFrames(1);
    }
    t.app->advanceFrames(2);
}

bool runsTooLong(const std::string& line) {
    const json cmd = json::parse(line, nullptr, false);
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) return false;
    const std::string name = cmd["cmd"].get<std::string>();
    const auto over = [&](const char* key, double most) {
        return cmd.contains(key) && cmd[key].is_number() && !(cmd[key].get<double>() <= most);
    };
    return (name == "frames" && over("n", kMaxFrames)) || (name == "seconds" && over("s", kMaxSeconds)) ||
           name == "screenshot";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStandardError(false);
    g_target = new Target;
    g_target->data = fs::temp_directory_path() / ("ks-fuzz-console-" + std::to_string(::getpid()));
    start(*g_target);
    std::atexit([] { fs::remove_all(g_target->data); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target& t = *g_target;
    if (++t.inputs % kReloadEvery == 0 || t.console->quitRequested() || t.app->engine().quitRequested()) start(t);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int n = 0; n < kMaxLines && !rest.empty(); ++n) {
        const std::size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (runsTooLong(line)) continue;
        const json answer = json::parse(t.console->handle(line), nullptr, false);
        if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) std::abort();
    }
    return 0;
}
