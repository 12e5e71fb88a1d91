/*
 * Runs a passenger pick-up: start() collects the references and places the bike, CheckReached()
 * swaps the bike for the dummy and the timeline, and PlayerActive() undoes the swap and seats the
 * passenger. The way back is timed: CheckReached() schedules PlayerActive() 9 seconds ahead.
 */
#include "game/missions/Level4_BusStop.h"

#include "engine/core/Log.h"
#include "game/core/ReferenceManager.h"
#include "game/missions/MissionArrows.h"
#include "game/missions/MissionScene.h"
#include "game/missions/MissionSteps.h"

namespace game {
namespace {

constexpr float kFuel = 80.0f;
constexpr int kFirstInstruction = 3;
constexpr int kOnwardInstruction = 0;
constexpr float kPickUpSeconds = 9.0f;

}  // namespace

void Level4_BusStop::start() {
    // A missing passenger or Animator leaves this empty; CheckReached() then logs an error and the
    // pick-up carries on.
    girlAnim = strangerMan ? strangerMan->getComponent<engine::Animator>() : engine::Ref<engine::Animator>();
    playerBike = MissionScene::playerBike();
    bikeCamera = MissionScene::bikeCamera();
    MissionSteps::onFootReset();
    if (auto references = ReferenceManager::Instance()) strangerManPosition = references->strangerManSitPos;
    MissionSteps::bikePlacement(playerBike, bikeCamera, bikePosition);
    bikeControlCanvas = MissionScene::bikeControlCanvas();
    MissionSteps::setFuel(playerBike, kFuel);
    MissionSteps::showInstruction(kFirstInstruction);
}

void Level4_BusStop::CheckReached() {
    MissionSteps::automaticEngineStop();
    MissionScene::setActive(dummyBike, true);
    MissionScene::setActive(timeLine, true);
    MissionArrows::set(arrowForPickUpStrangerDirection, 0, false, *this);
    MissionSteps::hideInstruction();
    MissionScene::hideWrongDirectionPanel();
    MissionSteps::bikeHalt(bikeCamera);
    MissionScene::setActive(playerBike, false);
    MissionScene::setActive(bikeControlCanvas, false);
    MissionScene::setGoalComplete();
    if (girlAnim) girlAnim->setBool("isGirlPicked", true);
    else engine::logError("Mission at {}: the passenger has no Animator, he gets on without his animation", gameObject().path());
    // The method is named by a string, so renaming PlayerActive() means changing this text too.
    // The delay is fixed: a timeline longer than 9 seconds would be cut short, because
    // PlayerActive() deactivates it.
    invoke("PlayerActive", kPickUpSeconds);
}

void Level4_BusStop::PlayerActive() {
    MissionScene::setActive(dummyBike, false);
    MissionScene::setActive(timeLine, false);
    MissionScene::setActive(playerBike, true);
    if (dummyBike) MissionScene::placeAt(playerBike, dummyBike->transformRef());
    MissionScene::setActive(bikeControlCanvas, true);
    MissionArrows::set(arrowForPickUpStrangerDirection, 1, true, *this);
    MissionSteps::showSimpleInstruction(kOnwardInstruction);
    // Seating needs both the passenger and the bike. The controls, arrow and instruction are
    // already back at this point, so returning here skips the seating alone.
    if (!strangerMan || !playerBike) return;
    MissionScene::placeAt(strangerMan, strangerManPosition);
    // Once parented, the passenger travels with the bike. This comes last, after the bike has
    // moved to the dummy's place and the passenger to his marker.
    strangerMan->transform().setParent(&playerBike->transform(), true);
}

}  // namespace game
