/*
 * Writes the preset into the current RenderSettings during awake, so when several presets wake,
 * the last one wins.
 */
#include "game/scenery/LightningSetting.h"

#include "engine/render/RenderSettings.h"

namespace game {

void LightningSetting::awake() {
    engine::RenderSettings& render = engine::RenderSettings::current();
    render.skybox = MySkyBox;
    render.ambientSkyColor = skyColor;
    render.ambientEquatorColor = equatorColor;
    render.ambientGroundColor = groundColor;
    render.customReflection = cubemap;
    render.defaultReflectionMode = engine::ReflectionMode::Custom;
    // Sky, ambient and reflection are already written by now, so a preset without fog still
    // applies those.
    if (!Fog) {
        render.fog = false;
        return;
    }
    render.fog = true;
    render.fogColor = FogColor;
    render.fogStartDistance = FogStartDistance;
    render.fogEndDistance = FogEndDistance;
}

}  // namespace game
