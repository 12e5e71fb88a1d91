#pragma once
#include "app/Options.h"

#include <memory>
#include <vector>

namespace engine {
class Engine;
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
    const Options& options() const { return options_; }
    // One frame of the fixed frame time (headless) or of real time (window).
    void advanceFrame();
    void advanceFrames(long n);
    void advanceSeconds(double s);
    int exitCode() const { return exitCode_; }

private:
    int runHeadless();
    void runDemo();
    int runAutomation();
    int checkContent();

    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    int exitCode_ = 0;
};

}  // namespace app
