/*
 * Leads the ride through an oil change in separately called steps. start() collects the scene
 * references and sets the oil to 20, engineOilChange() hides the bike, its camera and the controls
 * and shows the cut-scene, tapTofillEngineOil() opens the oil panel, and OilChangeComplete() ends
 * the cut-scene and moves the bike to the dummy's place. No step calls the next, so their order
 * rests with the callers.
 */
#include "game/missions/Level3_OilShop.h"

#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/missions/MissionSteps.h"

namespace game {
namespace {

constexpr float kFuel = 80.0f;
constexpr float kStartOil = 20.0f;
constexpr int kFirstInstruction = 10;
constexpr int kFillInstruction = 13;
constexpr int kRideOnInstruction = 0;

// An index past the end is ignored: with a single arrow in the content, index 0 is hidden on
// arrival and the later request for index 1 does nothing.
void showArrow(const std::vector<engine::Ref<engine::GameObject>>& arrows, std::size_t index, bool active) {
    if (index < arrows.size()) MissionSteps::setActive(arrows[index], active);
}

}  // namespace

void Level3_OilShop::start() {
    auto references = ReferenceManager::Instance();
    if (references) {
        playerBike = references->playerBike;
        bikeCamera = references->bikeCamera;
    }
    if (!engineOilCutScene)
        MissionSteps::reportMissing(*this, "Level3_OilShop", "engineOilCutScene",
                                    "arriving at the oil shop will not offer the oil fill");
    MissionSteps::bikePlacement(playerBike, bikeCamera, bikePosition);
    if (references) MissionSteps::setActive(references->headLight, true);
    MissionSteps::onFootReset();
    if (auto ui = UIManager::Instance()) bikeControlCanvas = ui->BikeControllerPanel;
    MissionSteps::setFuel(playerBike, kFuel);
    MissionSteps::setEngineOil(playerBike, kStartOil);
    MissionSteps::showInstruction(kFirstInstruction);
}

void Level3_OilShop::engineOilChange() {
    MissionSteps::automaticEngineStop();
    MissionSteps::bikeHalt(bikeCamera);
    MissionSteps::hideInstruction();
    MissionSteps::setActive(playerBike, false);
    MissionSteps::setActive(bikeCamera, false);
    MissionSteps::setActive(bikeControlCanvas, false);
    // The goal counts as complete on arrival, before any oil is poured; it does not wait for
    // OilChangeComplete().
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isLevelGoalComplete = true;
    MissionSteps::setActive(engineOilCutScene, true);
    MissionSteps::setActive(dummyBike, true);
    showArrow(arrowsForEngineOilChangeDirection, 0, false);
}

void Level3_OilShop::tapTofillEngineOil() {
    MissionSteps::showSimpleInstruction(kFillInstruction);
    // The panel is looked up at the time of the call, not kept from start(); without a UIManager
    // this step is skipped.
    if (auto ui = UIManager::Instance()) MissionSteps::setActive(ui->EngineOilPanel, true);
}

void Level3_OilShop::riderManFun() { MissionSteps::setActive(riderMan, false); }

void Level3_OilShop::OilChangeComplete() {
    MissionSteps::setActive(engineOilCutScene, false);
    MissionSteps::setActive(dummyBike, false);
    // The bike takes the parked dummy's pose, so the ride resumes from there and not from the spot
    // where the bike was halted.
    MissionSteps::placeAt(playerBike, dummyBike ? &dummyBike->transform() : nullptr, "the player bike");
    MissionSteps::setActive(bikeControlCanvas, true);
    MissionSteps::showSimpleInstruction(kRideOnInstruction);
    showArrow(arrowsForEngineOilChangeDirection, 1, true);
}

}  // namespace game
