#include "game/bike/GetOffBikeControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeManager.h"

#include <cmath>

namespace game {

void GetOffBikeControl::update() {
    const bool canGetOff = bikeStandsStill();
    if (getOffButton && getOffButton->activeSelf() != canGetOff) getOffButton->setActive(canGetOff);
    if (!canGetOff || !engine::Input::getKeyDown("f")) return;
    BikeManager::Instance()->GetOutofBike();
}

// Paused, or with the bike away for a mission's scene, there is nothing to get off.
bool GetOffBikeControl::bikeStandsStill() const {
    if (engine::Time::timeScale() == 0.0f) return false;
    auto bikes = BikeManager::Instance();
    if (!bikes || !bikes->playerBike || !bikes->playerBike->activeInHierarchy()) return false;
    auto bike = bikes->playerBike->getComponent<BikeControl>();
    return bike && std::abs(bike->speed) < standingSpeed;
}

}  // namespace game
