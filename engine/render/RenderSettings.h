#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <boost/describe.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };
BOOST_DESCRIBE_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

// Skybox: reflections come from the sky; Custom: from customReflection.
enum class ReflectionMode { Skybox, Custom };
BOOST_DESCRIBE_ENUM(ReflectionMode, Skybox, Custom)

// The look of the whole scene: sky, the three-colour ambient light, fog and reflections. Each
// scene starts from the defaults and its settings' "render" object; lighting presets in the scene
// change it while it runs.
class RenderSettings {
public:
    Ref<Material> skybox;
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    ReflectionMode defaultReflectionMode = ReflectionMode::Skybox;
    // Resource name of the reflection cubemap used in Custom mode.
    std::string customReflection;

    // The settings of the running scene.
    static RenderSettings& current();
    // Back to the defaults, then the scene settings' "render" object, field by field (the keys are
    // the field names; the skybox by material name). Bad fields are logged and keep their
    // defaults; the rest still apply.
    static void applySceneSettings(const nlohmann::json& sceneSettings);

    BOOST_DESCRIBE_CLASS(RenderSettings, (),
                         (skybox, ambientSkyColor, ambientEquatorColor, ambientGroundColor, fog, fogColor, fogMode,
                          fogDensity, fogStartDistance, fogEndDistance, defaultReflectionMode, customReflection),
                         (), ())
};

}  // namespace engine
