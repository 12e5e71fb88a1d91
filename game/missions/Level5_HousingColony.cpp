/*
 * Runs a passenger drop-off mission in three stages. start fills the private references from the
 * scene's holders, places the bike and seats the passenger on it. DropStrangerMan swaps the bike
 * for a parked look-alike and a cut-scene and sets a timer; StrangerManDropOff then reverses the
 * swap and sends the player onward alone. The references taken in start are what the two later
 * stages switch on and off, so start has to run first.
 */
#include "game/missions/Level5_HousingColony.h"

#include "engine/core/Log.h"
#include "game/bike/WrongDirMechanism.h"
#include "game/core/ReferenceManager.h"
#include "game/missions/MissionArrows.h"
#include "game/missions/MissionScene.h"
#include "game/missions/MissionSteps.h"

namespace game {
namespace {

constexpr float kFuel = 80.0f;
constexpr int kFirstInstruction = 4;
constexpr int kOnwardInstruction = 0;
constexpr float kDropOffSeconds = 6.5f;

}  // namespace

void Level5_HousingColony::start() {
    playerBike = MissionScene::playerBike();
    bikeCamera = MissionScene::bikeCamera();
    MissionSteps::onFootReset();
    if (auto references = ReferenceManager::Instance()) {
        strangerMan = references->StrangerMan;
        strangerManPosition = references->strangerManSitPos;
    }
    if (!strangerMan) engine::logError("Mission at {}: the scene has no passenger (ReferenceManager.StrangerMan), the bike rides alone",
                                       gameObject().path());
    MissionScene::setActive(strangerMan, true);
    bikeControlCanvas = MissionScene::bikeControlCanvas();
    MissionSteps::bikePlacement(playerBike, bikeCamera, bikePosition);
    MissionSteps::setFuel(playerBike, kFuel);
    // setParent dereferences both objects, so both are checked here although placeAt would skip an
    // empty one by itself.
    if (strangerMan && playerBike) {
        MissionScene::placeAt(strangerMan, strangerManPosition);
        strangerMan->transform().setParent(&playerBike->transform(), true);
    }
    MissionSteps::showInstruction(kFirstInstruction);
}

void Level5_HousingColony::DropStrangerMan() {
    MissionSteps::automaticEngineStop();
    MissionSteps::bikeHalt(bikeCamera);
    MissionScene::hideWrongDirectionPanel();
    MissionScene::setActive(playerBike, false);
    MissionArrows::set(arrowForDroppingStrangerDirection, 0, false, *this);
    MissionScene::setActive(bikeControlCanvas, false);
    MissionScene::setActive(dummyBike, true);
    MissionScene::setActive(dropOffCutScene, true);
    MissionScene::setGoalComplete();
    // The method is given as a string the compiler cannot check, so renaming StrangerManDropOff
    // means changing this line too.
    invoke("StrangerManDropOff", kDropOffSeconds);
    MissionSteps::hideInstruction();
}

void Level5_HousingColony::StrangerManDropOff() {
    MissionSteps::showSimpleInstruction(kOnwardInstruction);
    MissionScene::setActive(dummyBike, false);
    MissionArrows::set(arrowForDroppingStrangerDirection, 1, true, *this);
    MissionArrows::set(arrowForDroppingStrangerDirection, 2, true, *this);
    MissionScene::setActive(dropOffCutScene, false);
    MissionScene::setActive(playerBike, true);
    // The bike returns at the pose the look-alike has now, not where it was hidden; without a
    // dummyBike it is not moved.
    if (dummyBike) MissionScene::placeAt(playerBike, dummyBike->transformRef());
    MissionScene::setActive(bikeControlCanvas, true);
    // He is still a child of the bike, which has just been switched on again, so he needs
    // switching off himself.
    MissionScene::setActive(strangerMan, false);
    MissionScene::setActive(ManStranger, false);
    auto references = ReferenceManager::Instance();
    auto bike = references ? references->playerBike : engine::Ref<engine::GameObject>();
    if (auto wrongWay = bike ? bike->getComponent<WrongDirMechanism>() : engine::Ref<WrongDirMechanism>())
        wrongWay->setEnabled(true);
}

}  // namespace game
