/*
 * Prepares a ride with no task in a single pass through start: headlight, bike pose, fuel,
 * instruction, on-foot reset and the goal flag.
 */
#include "game/missions/Level8_Camping.h"

#include "game/core/ReferenceManager.h"
#include "game/missions/MissionScene.h"
#include "game/missions/MissionSteps.h"

namespace game {
namespace {

constexpr float kFuel = 80.0f;
constexpr int kFirstInstruction = 7;

}  // namespace

void Level8_Camping::start() {
    playerBike = MissionScene::playerBike();
    bikeCamera = MissionScene::bikeCamera();
    if (auto references = ReferenceManager::Instance()) MissionScene::setActive(references->headLight, true);
    MissionSteps::bikePlacement(playerBike, bikeCamera, bikePosition);
    MissionSteps::setFuel(playerBike, kFuel);
    MissionSteps::showInstruction(kFirstInstruction);
    MissionSteps::onFootReset();
    // Set already at the start, as no other method here could set it later.
    MissionScene::setGoalComplete();
}

}  // namespace game
