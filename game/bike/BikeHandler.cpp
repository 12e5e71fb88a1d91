#include "game/bike/BikeHandler.h"

#include "engine/core/Log.h"
#include "game/bike/BikeManager.h"
#include "game/gameplay/LevelManager.h"

#include <nlohmann/json.hpp>

namespace game {

void BikeHandler::onEnable() {
    atRefuelingPoint = false;
    isRefueled = false;
    _levelManager = LevelManager::Instance();
    _referenceManager = ReferenceManager::Instance();
    _uiManager = UIManager::Instance();
    if (auto bikes = BikeManager::Instance(); bikes && bikes->playerBike)
        playerBike = bikes->playerBike->getComponent<BikeControl>();
    if (_uiManager) EngineOilfillBarImage = _uiManager->engineOilTouchBar;
}

void BikeHandler::GetIntoTheBike() {
    auto bikes = BikeManager::Instance();
    if (!bikes) {
        engine::logError("BikeHandler at {}: no BikeManager in the scene, the rider cannot get on", gameObject().path());
        return;
    }
    bikes->GetIntoTheBike();
}

}  // namespace game

namespace game {

// Placeholder of the pump refill until the bike's servicing lands: it orders what the tank
// misses, without the shop's price check.
void BikeHandler::GasolineFillingStart() {
    if (!playerBike || playerBike->currentFuel >= playerBike->fuelTankCapacity) return;
    const float amount = playerBike->fuelTankCapacity - playerBike->currentFuel;
    if (fuelCork) fuelCork->transform().setLocalEulerAngles({0.0f, -90.0f, 0.0f});
    if (_referenceManager) {
        if (_referenceManager->FpsPlayer) _referenceManager->FpsPlayer->setActive(false);
        if (_referenceManager->FpsCanvas) _referenceManager->FpsCanvas->setActive(false);
    }
    if (auto meter = engine::GameObject::find("/RefuelingMeter")) meter->sendMessage("StartFueling", nlohmann::json(amount), true);
}

}  // namespace game
