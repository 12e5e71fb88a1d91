/*
 * Builds the engine from the options and then hands control to one way of running the game: a
 * content check, the automation console, the autoplay, a window loop or a headless loop. run()
 * calls setUp() first; if that fails, exitCode_ is the answer, and the runners after it rely on
 * engine_ being there. Frames go through advanceFrame(double), which polls the window, steps the
 * engine and swaps. A window that cannot be opened may turn the run headless by changing options_,
 * so the choice of loop looks at window_ and not at what was asked for.
 */
#include "app/Application.h"

#include "app/AutomationConsole.h"
#include "app/Autoplay.h"
#include "app/ContentCheck.h"
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/WindowHost.h"
#include "engine/ui/UiSystem.h"
#include "engine/prefs/PreferenceStore.h"

#include <chrono>
#include <cmath>
#include <iostream>

namespace app {

Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() = default;

namespace {

// A folder given in the options wins over the one fixed at build time.
std::filesystem::path assetsDir(const Options& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    return KICKSTAND_ASSETS_DIR;
}

}  // namespace

// The folder checks come before the store, the window and the engine are made, so a wrong content
// folder ends with exit code 3 without opening a window.
bool Application::setUp() {
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::parseLevel(options_.logLevel, level);
    engine::Log::setMinimumLevel(level);
    engine::Random::seed(options_.seed);

    engine::EngineSettings settings;
    settings.assetsDir = assetsDir(options_);
    if (!std::filesystem::is_directory(settings.assetsDir)) {
        engine::logError("The content folder {} does not exist", settings.assetsDir.string());
        exitCode_ = 3;
        return false;
    }
    // A folder of something else would start a game without scenes that runs on and exits 0.
    if (!options_.checkContent && options_.sceneFile.empty()) {
        const char* scene = options_.scene == 1 ? "scenes/Gameplay.json" : "scenes/MainMenu.json";
        if (!std::filesystem::is_regular_file(settings.assetsDir / scene)) {
            engine::logError("The content folder {} has no {}: it is not the game's content", settings.assetsDir.string(), scene);
            exitCode_ = 3;
            return false;
        }
    }
    // Stays null for a content check, which therefore runs without the player's data directory.
    std::unique_ptr<engine::PreferenceStore> store;
    if (!options_.checkContent) {
        const auto dir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
        store = std::make_unique<engine::PreferenceStore>(dir);
    }
    // openWindow() may set options_.headless, so it has to run before the lines below read that
    // flag for the engine settings and the modules.
    if (!options_.headless && !options_.checkContent && !openWindow()) return false;
    registerAllTypes();
    settings.waitForSceneFiles = options_.headless;
    engine_ = std::make_unique<engine::Engine>(settings, std::move(store));
    addModules(*engine_, options_, window_.get());
    if (options_.checkContent) return true;
    // loadScene() only asks for the scene, while loadSceneNow() gives its result here, so a scene
    // file that fails to load can still end the run with 3.
    if (options_.sceneFile.empty()) {
        engine_->loadScene(options_.scene);
        return true;
    }
    if (!engine_->loadSceneNow(options_.sceneFile)) {
        exitCode_ = 3;
        return false;
    }
    return true;
}

// Without a display the game runs headless; a display without OpenGL 3.3 is an error (exit 4).
bool Application::openWindow() {
    engine::WindowOptions w;
    if (auto size = engine::WindowHost::parseSize(options_.window)) w.size = *size;
    else {
        engine::logError("--window {} is not a size like 1280x720", options_.window);
        exitCode_ = 2;
        return false;
    }
    w.fullscreen = options_.fullscreen;
    window_ = std::make_unique<engine::WindowHost>();
    if (window_->open(w)) return true;
    // The reason and the message are read before reset() destroys the window that holds them.
    const auto failure = window_->failure();
    engine::logWarning("{}", window_->error());
    window_.reset();
    if (failure == engine::WindowHost::Failure::NoOpenGL33) {
        exitCode_ = 4;
        return false;
    }
    engine::logWarning("No window could be opened: running headless");
    options_.headless = true;
    return true;
}

void Application::advanceFrame() { advanceFrame(options_.frameTime); }

void Application::advanceFrame(double realDt) {
    // Polling comes before the step, so the frame sees the newest input and the current window
    // size. A closed window only requests the quit; this frame still runs to its end.
    if (window_) {
        if (window_->pollEvents(engine_->input())) engine_->requestQuit();
        if (auto* ui = engine_->module<engine::UiSystem>()) ui->setScreenSize(glm::vec2(window_->size()));
    }
    engine_->frame(realDt);
    if (window_) window_->swap();
}

void Application::pumpWindow() {
    if (window_ && window_->pollEvents(engine_->input())) engine_->requestQuit();
}

void Application::advanceFrames(long n) {
    // A quit request ends the count early, so fewer than n frames may run.
    for (long i = 0; i < n && !engine_->quitRequested(); ++i) advanceFrame();
}

void Application::advanceSeconds(double s) {
    // Unscaled time moves on even at a time scale of 0, so a paused game cannot hold the loop. The
    // 1e-9 absorbs rounding: ten added steps of 0.1 come to 0.9999999999999999, and without the
    // margin a wait of 1 s would run an eleventh frame.
    const double start = engine_->clock().unscaledTime;
    while (engine_->clock().unscaledTime - start + 1e-9 < s && !engine_->quitRequested()) advanceFrame();
}

int Application::run() {
    if (!setUp()) return exitCode_;
    if (options_.checkContent) return checkContent();
    if (options_.automation) return runAutomation();
    if (options_.autoplay) return runAutoplay();
    if (window_) return runWindow();
    return runHeadless();
}

// Real frame times, until the player closes the window (or --frames / --seconds have run).
int Application::runWindow() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const auto started = last;
    long frames = 0;
    while (!engine_->quitRequested()) {
        const auto now = clock::now();
        advanceFrame(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
        // Both limits are tested after a frame, and the one reached first ends the loop.
        // runHeadless() differs: there a frame count makes it ignore the seconds.
        if (options_.frames && frames >= *options_.frames) break;
        if (options_.seconds && std::chrono::duration<double>(now - started).count() >= *options_.seconds) break;
    }
    if (!options_.screenshot.empty() && !window_->screenshot(options_.screenshot)) return 1;
    return 0;
}

int Application::runHeadless() {
    if (!options_.screenshot.empty()) engine::logWarning("Screenshots need a window; --screenshot is ignored headless");
    if (options_.frames) advanceFrames(*options_.frames);
    else if (options_.seconds) advanceSeconds(*options_.seconds);
    else
        while (!engine_->quitRequested()) advanceFrame();
    return 0;
}

int Application::runAutoplay() {
    Autoplay autoplay(*this, *options_.autoplay, std::cout, options_.lose);
    return autoplay.run();
}

int Application::runAutomation() {
    AutomationConsole console(*this);
    addConsoleCommands(console, *this);
    return console.run(std::cin, std::cout);
}

int Application::checkContent() {
    // Works on an engine that setUp() built without a store, a window or a scene. Errors give 3,
    // the same code as a wrong content folder.
    ContentCheck check(*engine_);
    const int errors = check.run();
    if (errors > 0) {
        std::cerr << errors << " content error(s)\n";
        return 3;
    }
    std::cout << "content ok: " << check.filesChecked() << " files\n";
    return 0;
}

}  // namespace app
