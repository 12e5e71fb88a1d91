/*
 * Holds one process-wide settings object and refills it from a scene's JSON.
 */
#include "engine/render/RenderSettings.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"

namespace engine {

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::applySceneSettings(const nlohmann::json& sceneSettings) {
    RenderSettings& s = current();
    // Resetting comes before the early return, so a scene without a "render" object does not
    // inherit the previous scene's look. Assigning in place keeps references from current() valid.
    s = RenderSettings();
    if (!sceneSettings.is_object() || !sceneSettings.contains("render")) return;
    LiveValueReader reader;
    reader.file = "the scene settings";
    reader.push("settings");
    reader.push("render");
    reflect::readRecord(sceneSettings["render"], s, reader);
    for (const auto& e : reader.errors()) logError("{}", e.text());
}

}  // namespace engine
