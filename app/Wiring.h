#pragma once
#include "app/Options.h"

#include <filesystem>
#include <memory>

namespace engine {
class Engine;
class WindowHost;
}

namespace app {

class AutomationConsole;
class Application;

// Registers every component type the game's content may name.
void registerAllTypes();
// Adds the engine modules in frame order (physics, animation, audio, UI, drawing).
// With a window, the renderer draws last.
void addModules(engine::Engine& engine, const Options& options, engine::WindowHost* window);
// The game as `kickstand --headless --network on` wires it, on an in-memory store, for tests and
// benchmarks: every type registered, every module but the window's.
std::unique_ptr<engine::Engine> headlessGame(const std::filesystem::path& assetsDir);
// Adds the subsystems' automation commands.
void addConsoleCommands(AutomationConsole& console, Application& app);

}  // namespace app
