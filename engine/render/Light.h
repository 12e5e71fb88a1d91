#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <vector>

namespace engine {

enum class LightType { Directional, Point, Spot };
BOOST_DESCRIBE_ENUM(LightType, Directional, Point, Spot)

// A light of the scene. The first active directional light lights the world and casts the
// shadows; point and spot lights (brake lights, lamps) add around their range.
class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;       // point and spot: metres to where the light has faded out
    float spotAngle = 30.0f;   // spot: the cone's full angle, degrees
    bool shadows = true;       // directional: casts the shadow map

    // The lights that shine: enabled, on objects active in the hierarchy, in the order they were enabled.
    static const std::vector<Light*>& enabledLights() { return enabled_; }

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(Light, (Behaviour), (type, color, intensity, range, spotAngle, shadows), (), ())

private:
    inline static std::vector<Light*> enabled_;
};

}  // namespace engine
