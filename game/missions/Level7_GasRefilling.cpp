/*
 * Runs the refuelling stop. start places the bike and clears the garage hut away, gasRefueling
 * swaps the bike, its camera and its controls for the parked bike and the cut-scene, and
 * FuelingComplete ends the cut-scene. References that start could not fill stay empty, and the
 * setActive calls skip them.
 */
#include "game/missions/Level7_GasRefilling.h"

#include "game/core/PrefKeys.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/missions/MissionSteps.h"

namespace game {
namespace {

// Stored only: the bike's tank itself is left as it is.
constexpr float kStoredFuel = 40.0f;

}  // namespace

void Level7_GasRefilling::start() {
    auto references = ReferenceManager::Instance();
    if (references) {
        playerBike = references->playerBike;
        garageHut = references->GarageHut;
        bikeCamera = references->bikeCamera;
    }
    if (auto ui = UIManager::Instance()) bikeControlCanvas = ui->BikeControllerPanel;
    // Checked up front because setActive in gasRefueling skips an empty reference without a word.
    if (!fuelingCutScene)
        MissionSteps::reportMissing(*this, "Level7_GasRefilling", "fuelingCutScene",
                                    "arriving at the pump will not start the refill");
    MissionSteps::bikePlacement(playerBike, bikeCamera, bikePosition);
    MissionSteps::setActive(garageHut, false);
    keys::Fuel.write(kStoredFuel);
}

void Level7_GasRefilling::gasRefueling() {
    MissionSteps::setActive(playerBike, false);
    MissionSteps::setActive(bikeCamera, false);
    MissionSteps::setActive(bikeControlCanvas, false);
    MissionSteps::setActive(dummyBike, true);
    MissionSteps::setActive(fuelingCutScene, true);
}

// Only the riding controls come back here; the bike and its camera, also switched off by
// gasRefueling, are left untouched.
void Level7_GasRefilling::FuelingComplete() {
    MissionSteps::setActive(fuelingCutScene, false);
    MissionSteps::setActive(dummyBike, false);
    // A content whose pump belongs to the scene leaves the handle to the pump.
    if (pumpHandle) MissionSteps::placeAt(pumpHandle, pumpHandlePos.get(), "the pump handle");
    MissionSteps::setActive(bikeControlCanvas, true);
}

}  // namespace game
