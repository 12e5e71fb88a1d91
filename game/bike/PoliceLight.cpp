/*
 * Alternates two groups of lights by a running clock while activeLight is non-zero.
 */
#include "game/bike/PoliceLight.h"

#include "engine/core/Time.h"

#include <cmath>

namespace game {

namespace {
void enableAll(const std::vector<engine::Ref<engine::Light>>& lights, bool on) {
    for (const auto& light : lights) {
        if (light) light->setEnabled(on);
    }
}
}  // namespace

void PoliceLight::update() {
    if (activeLight == 0) {
        // Makes the next activation begin with red.
        clock_ = 0.0f;
        enableAll(redLights, false);
        enableAll(blueLights, false);
        return;
    }
    clock_ += engine::Time::deltaTime();
    // At interval 0.25, clock 0.3 shows blue and 0.6 wraps to 0.1, red. An interval of zero or
    // less holds red and skips the fmod.
    const bool redPhase = interval <= 0.0f || std::fmod(clock_, 2.0f * interval) < interval;
    enableAll(redLights, redPhase);
    enableAll(blueLights, !redPhase);
}

}  // namespace game
