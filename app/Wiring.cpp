#include "app/Wiring.h"

#include "app/Application.h"
#include "app/AutomationConsole.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace app {
namespace {

using json = nlohmann::json;

std::string pathField(const json& c) {
    if (!c.contains("path") || !c["path"].is_string()) throw CommandError("missing \"path\"");
    return c["path"].get<std::string>();
}

engine::UiSystem& ui(Application& app) {
    auto* ui = app.engine().module<engine::UiSystem>();
    if (!ui) throw CommandError("this run has no UI");
    return *ui;
}

json pointerAnswer(const engine::PointerResult& r, const std::string& path) {
    if (!r.found) throw CommandError("no object at " + path);
    engine::GameObject* took = r.target ? r.target.get() : r.hit.get();
    return {{"hit", took ? json(took->path()) : json(nullptr)}, {"clicked", r.clicked}};
}

void addUiCommands(AutomationConsole& console, Application& app) {
    console.add("click", [&app](const json& c) {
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
    auto describe = [&app](const json& c) {
        const std::string p = pathField(c);
        auto go = engine::GameObject::find(p);
        if (!go) throw CommandError("no object at " + p);
        return ui(app).describe(*go).toJson();
    };
    console.add("ui", describe);
    console.add("text", [describe](const json& c) {
        json d = describe(c);
        if (!d.contains("text") || d["text"].is_null()) throw CommandError("no text component at " + pathField(c));
        return json{{"text", d["text"]}};
    });
}

}  // namespace

void registerAllTypes() {
    engine::registerUiTypes();
}

void addModules(engine::Engine& engine, const Options&) {
    engine.addModule(std::make_unique<engine::UiSystem>());
}

void addConsoleCommands(AutomationConsole& console, Application& app) {
    addUiCommands(console, app);
}

}  // namespace app
