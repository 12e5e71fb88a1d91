#pragma once
#include "engine/core/EngineModule.h"

namespace engine {

// Applies each scene's "render" settings (ambient light, fog, skybox) as the scene takes effect,
// with or without a window, so game code reads the same render settings headless.
class RenderSettingsModule : public EngineModule {
public:
    void onSceneLoaded(const nlohmann::json& settings) override;
};

}  // namespace engine
