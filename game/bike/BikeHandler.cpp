#include "game/bike/BikeHandler.h"

#include "engine/core/Log.h"
#include "game/bike/BikeManager.h"
#include "game/gameplay/LevelManager.h"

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
