/*
 * Sets up a ride that has no stages of its own: start places the bike, fills the tank and shows
 * the instruction, and nothing is left for a later call.
 */
#include "game/missions/Level6_Driving.h"

#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/missions/MissionSteps.h"

namespace game {
namespace {

constexpr float kFuel = 80.0f;
constexpr int kFirstInstruction = 0;

}  // namespace

void Level6_Driving::start() {
    auto references = ReferenceManager::Instance();
    playerBike = references ? references->playerBike : engine::Ref<engine::GameObject>();
    // The camera keeps its own heading here.
    MissionSteps::bikePlacement(playerBike, {}, bikePosition);
    // Marked at once because no later step of this class would set it.
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isLevelGoalComplete = true;
    MissionSteps::setFuel(playerBike, kFuel);
    MissionSteps::onFootReset();
    MissionSteps::showSimpleInstruction(kFirstInstruction);
    auto ui = UIManager::Instance();
    if (ui && ui->WrongDirectionPanel) ui->WrongDirectionPanel->setActive(false);
    // Both the holder and its headLight may be absent; the ride then starts without switching it.
    if (references && references->headLight) references->headLight->setActive(true);
}

}  // namespace game
