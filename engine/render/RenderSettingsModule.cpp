/*
 * Forwards the loaded scene's settings to the shared RenderSettings, replacing the previous
 * scene's values.
 */
#include "engine/render/RenderSettingsModule.h"

#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettingsModule::onSceneLoaded(const nlohmann::json& settings) { RenderSettings::applySceneSettings(settings); }

}  // namespace engine
