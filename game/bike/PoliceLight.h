#pragma once
#include "engine/render/Light.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// Flashing police lights: two groups of lights that alternate while activeLight is 1.
class PoliceLight : public engine::Behaviour {
public:
    int activeLight = 0;
    std::vector<engine::Ref<engine::Light>> redLights;
    std::vector<engine::Ref<engine::Light>> blueLights;
    // Seconds per flash.
    float interval = 0.25f;

    void update() override;

private:
    float clock_ = 0.0f;

public:
    BOOST_DESCRIBE_CLASS(PoliceLight, (engine::Behaviour), (activeLight, redLights, blueLights, interval), (), ())
};

}  // namespace game
