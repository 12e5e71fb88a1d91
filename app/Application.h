#pragma once
#include "app/Options.h"

#include <memory>
#include <vector>

namespace engine {
class Engine;
class WindowHost;
}

namespace app {

class AutomationConsole;

// The game as the executable runs it: options, data directory, engine, modules, hosts.
class Application {
public:
    explicit Application(Options options);
    ~Application();

    // Everything `kickstand` does; returns the exit code.
    int run();

    // Creates the engine, its store and modules, and asks for the first scene. False: exit code set.
    bool setUp();
    engine::Engine& engine() { return *engine_; }
    // The window, or nullptr when running headless.
    engine::WindowHost* window() { return window_.get(); }
    const Options& options() const { return options_; }
    // One frame of the fixed frame time (headless, automation) or of `realDt` (the window's own loop).
    void advanceFrame();
    void advanceFrame(double realDt);
    // Keeps the window answering while nothing advances (the console waiting for a command).
    void pumpWindow();
    void advanceFrames(long n);
    void advanceSeconds(double s);
    int exitCode() const { return exitCode_; }

private:
    bool openWindow();
    int runWindow();
    int runHeadless();
    int runAutoplay();
    int runAutomation();
    int checkContent();

    Options options_;
    // The window outlives the engine, whose renderer draws into its context.
    std::unique_ptr<engine::WindowHost> window_;
    std::unique_ptr<engine::Engine> engine_;
    int exitCode_ = 0;
};

}  // namespace app
