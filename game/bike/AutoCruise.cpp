#include "game/bike/AutoCruise.h"

#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/gameplay/GamePlayManager.h"

#include <algorithm>

namespace game {

namespace {

bool engineRunning() {
    auto gameplay = GamePlayManager::Instance();
    return gameplay && gameplay->isAutoBikeControlActive && gameplay->isBikeEngineStart;
}

}  // namespace

void AutoCruise::update() {
    if (!bikeCamera) return;
    float wanted = 0.0f;
    if (engineRunning()) {
        // The forward pedal wins over the back pedal in the bike's input, so braking lifts the cruise.
        const auto& bike = bikeCamera->bikeScript;
        const bool braking = bike && (bike->accelBack < 0.0f || bike->brake);
        if (bike && !braking && easeBand > 0.0f) wanted = std::clamp((cruiseSpeed - bike->speed) / easeBand, 0.0f, 1.0f);
    }
    // Sent only on a change, so that with the engine off the keyboard and the mission scripts keep the pedal.
    if (wanted == sent_) return;
    bikeCamera->BikeAccelForward(wanted);
    sent_ = wanted;
}

}  // namespace game
