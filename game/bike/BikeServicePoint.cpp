/*
 * Checks that the can in the player's hand fits this point and passes the use on to the bike's
 * handler, which does the pouring; a wrong or missing can changes nothing.
 */
#include "game/bike/BikeServicePoint.h"

#include "engine/core/Log.h"
#include "game/core/UIManager.h"
#include "game/gameplay/LevelManager.h"

namespace game {

void BikeServicePoint::ActivateObject() {
    if (!bikeHandler) {
        engine::logError("BikeServicePoint at {}: no bikeHandler to service", gameObject().path());
        return;
    }
    if (!engineOil) {
        if (carrying(BikeHandler::gasolineCan)) bikeHandler->FuelingStart();
        return;
    }
    if (!carrying(BikeHandler::engineOilCan)) return;
    // The pour itself waits for the press-to-fill control.
    if (auto ui = UIManager::Instance(); ui && ui->EngineOilPanel) ui->EngineOilPanel->setActive(true);
    // This call leaves the panel closed by itself, which is why it is opened above.
    bikeHandler->EngineOilFilling(BikeHandler::engineOilCan);
}

bool BikeServicePoint::carrying(int can) const {
    auto levels = LevelManager::Instance();
    return levels && levels->isHandNotEmpty && levels->currentPickUpID == can;
}

}  // namespace game
