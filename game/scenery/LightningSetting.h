#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A scene's lighting preset: sky, the three ambient colours, the reflection cubemap and the fog,
// applied once when its object is created. A preset without fog turns fog off and leaves the fog
// colour and distances as they were.
class LightningSetting : public engine::Behaviour {
public:
    engine::Ref<engine::Material> MySkyBox;
    // Resource name of the reflection cubemap.
    std::string cubemap;
    engine::Color skyColor;
    engine::Color equatorColor;
    engine::Color groundColor;
    bool Fog = false;
    engine::Color FogColor;
    float FogStartDistance = 0.0f;
    float FogEndDistance = 0.0f;

    void awake() override;

    BOOST_DESCRIBE_CLASS(LightningSetting, (engine::Behaviour),
                         (MySkyBox, cubemap, skyColor, equatorColor, groundColor, Fog, FogColor, FogStartDistance,
                          FogEndDistance),
                         (), ())
};

}  // namespace game
