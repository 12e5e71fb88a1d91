#include "app/Wiring.h"

#include "app/Application.h"
#include "app/AutomationConsole.h"
#include "engine/core/Engine.h"

namespace app {

void registerAllTypes() {}

void addModules(engine::Engine&, const Options&) {}

void addConsoleCommands(AutomationConsole&, Application&) {}

}  // namespace app
