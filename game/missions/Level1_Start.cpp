/*
 * Sets up a ride whose goal counts as complete from the start. When the stored unlockedMax is 0 it
 * also starts a routine that asks for an ad and then opens the choice of controls. That routine
 * waits a frame, so the placement, fuel, oil and instruction in start() do not wait for it.
 */
#include "game/missions/Level1_Start.h"

#include "engine/core/Log.h"
#include "game/bike/AutoManualController.h"
#include "game/core/PrefKeys.h"
#include "game/core/ReferenceManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/missions/MissionSteps.h"
#include "game/services/AdsRespnseHandle.h"

namespace game {
namespace {

constexpr float kFuel = 80.0f;
constexpr float kEngineOil = 100.0f;
constexpr int kFirstInstruction = 0;

}  // namespace

void Level1_Start::start() {
    checkUserisPlayingFirstTime = keys::unlockedMax.read();
    if (checkUserisPlayingFirstTime == 0) startRoutine(offerControlsToNewPlayer());
    auto references = ReferenceManager::Instance();
    playerBike = references ? references->playerBike : engine::Ref<engine::GameObject>();
    // The camera keeps its own heading here.
    MissionSteps::bikePlacement(playerBike, {}, bikeStartPosition);
    MissionSteps::setFuel(playerBike, kFuel);
    MissionSteps::setEngineOil(playerBike, kEngineOil);
    // The other mission scripts raise this flag on arrival at their stop; this ride has no stop,
    // so it is raised at once.
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isLevelGoalComplete = true;
    MissionSteps::onFootReset();
    MissionSteps::showInstruction(kFirstInstruction);
}

engine::Routine Level1_Start::offerControlsToNewPlayer() {
    co_await engine::WaitForNextFrame{};
    if (auto ads = AdsRespnseHandle::Instance()) ads->ShowInterstitialAd();
    auto controls = AutoManualController::Required(*this, "the choice of controls is not offered");
    // Without the controller the routine ends here, after the ad has been asked for.
    if (!controls) co_return;
    controls->BikeControlSelectionPanel();
}

}  // namespace game
