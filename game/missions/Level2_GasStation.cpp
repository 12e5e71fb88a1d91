/*
 * Takes the ride through a refuelling stop: start() places the bike with 30 in the tank,
 * gasFilling() replaces it with the parked dummy and the cut-scene, and FuelingComplete() ends the
 * cut-scene, moves the bike to the dummy's place and sets the fuel to 80. The bike, camera and
 * control panel are looked up in start() and shared by the later steps, so start() has to come
 * first.
 */
#include "game/missions/Level2_GasStation.h"

#include "game/bike/WrongDirMechanism.h"
#include "game/core/PrefKeys.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/missions/MissionSteps.h"

namespace game {
namespace {

constexpr float kStartFuel = 30.0f;
// Whatever the meter pumped, the ride on starts with this much.
constexpr float kFuelAfterFilling = 80.0f;
constexpr int kFirstVisitInstruction = 1;
constexpr int kReturnVisitInstruction = 5;

}  // namespace

void Level2_GasStation::start() {
    auto references = ReferenceManager::Instance();
    if (references) {
        playerBike = references->playerBike;
        bikeCamera = references->bikeCamera;
    }
    if (auto ui = UIManager::Instance()) bikeControlCanvas = ui->BikeControllerPanel;
    // A missing cut-scene is reported at the start of the mission, before the player gets to the
    // pump; the set-up still goes on.
    if (!fuelingCutScene)
        MissionSteps::reportMissing(*this, "Level2_GasStation", "fuelingCutScene",
                                    "arriving at the pump will not start the refill");
    MissionSteps::onFootReset();
    MissionSteps::bikePlacement(playerBike, bikeCamera, bikePosition);
    MissionSteps::setFuel(playerBike, kStartFuel);
    // The stored index picks the opening text: 1 and 10 show instruction 1, 6 and 15 show
    // instruction 5, and for any other index this script shows none.
    switch (keys::currentLevel.read()) {
    case 1:
    case 10:
        MissionSteps::showInstruction(kFirstVisitInstruction);
        break;
    case 6:
    case 15:
        MissionSteps::showInstruction(kReturnVisitInstruction);
        break;
    default:
        break;
    }
}

void Level2_GasStation::gasFilling() {
    MissionSteps::automaticEngineStop();
    // The check stays off during the stop until FuelingComplete() turns it on again; the
    // wrong-direction panel is hidden separately below.
    enableWrongWayCheck(false);
    MissionSteps::bikeHalt(bikeCamera);
    MissionSteps::setActive(arrowForGasFuelDirection, false);
    MissionSteps::hideInstruction();
    if (auto ui = UIManager::Instance()) MissionSteps::setActive(ui->WrongDirectionPanel, false);
    MissionSteps::setActive(playerBike, false);
    MissionSteps::setActive(bikeControlCanvas, false);
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isLevelGoalComplete = true;
    MissionSteps::setActive(dummyBike, true);
    MissionSteps::setActive(fuelingCutScene, true);
}

// Hides the rider alone; the parked bike and the cut-scene stay as they are.
void Level2_GasStation::fun1() { MissionSteps::setActive(riderMan, false); }

void Level2_GasStation::FuelingComplete() {
    MissionSteps::setActive(fuelingCutScene, false);
    MissionSteps::setActive(dummyBike, false);
    MissionSteps::placeAt(playerBike, dummyBike ? &dummyBike->transform() : nullptr, "the player bike");
    // A content whose pump belongs to the scene leaves the handle to the pump.
    if (pumpHandle) MissionSteps::placeAt(pumpHandle, pumpHandlePos.get(), "the pump handle");
    MissionSteps::setActive(bikeControlCanvas, true);
    enableWrongWayCheck(true);
    if (auto ui = UIManager::Instance()) MissionSteps::setActive(ui->WrongDirectionPanel, false);
    MissionSteps::setFuel(playerBike, kFuelAfterFilling);
}

// With no bike, or a bike without the component, this does nothing, so both callers can use it
// without a test of their own.
void Level2_GasStation::enableWrongWayCheck(bool enabled) const {
    auto check = playerBike ? playerBike->getComponent<WrongDirMechanism>() : engine::Ref<WrongDirMechanism>();
    if (check) check->setEnabled(enabled);
}

}  // namespace game
