/*
 * Carries a packed camp to a site and has it built there. start places the bike and ties camp1 to
 * it; BuildCamp hides the bike, exchanges camp1 for camp2 and starts the cut-scene together with a
 * routine that watches it. tapToBuildCamp opens the build controls, and BuildCampComplete restores
 * the bike. The tapped_ flag links the signal to the watching routine.
 */
#include "game/missions/Level9_Hurdles.h"

#include "engine/core/Log.h"
#include "game/bike/BikeControl.h"
#include "game/core/UIManager.h"
#include "game/missions/MissionArrows.h"
#include "game/missions/MissionCutScene.h"
#include "game/missions/MissionScene.h"
#include "game/missions/MissionSteps.h"

namespace game {
namespace {

constexpr float kFuel = 80.0f;
constexpr int kFirstInstruction = 6;
constexpr int kTapToBuildInstruction = 12;
constexpr int kOnwardInstruction = 0;

}  // namespace

void Level9_Hurdles::start() {
    playerBike = MissionScene::playerBike();
    bikeCamera = MissionScene::bikeCamera();
    MissionSteps::onFootReset();
    bikeControlCanvas = MissionScene::bikeControlCanvas();
    if (auto ui = UIManager::Instance()) campControlCanvas = ui->BuildCampPanel;
    MissionSteps::bikePlacement(playerBike, bikeCamera, bikePosition);
    MissionSteps::setFuel(playerBike, kFuel);
    packCampOnBike();
    MissionSteps::showInstruction(kFirstInstruction);
}

void Level9_Hurdles::packCampOnBike() {
    auto bike = playerBike ? playerBike->getComponent<BikeControl>() : engine::Ref<BikeControl>();
    // One message serves several cases: with camp1 set, it names campBluePos even when the bike or
    // its BikeControl is what is absent.
    if (!camp1 || !bike || !bike->campBluePos) {
        engine::logError("Mission at {}: {}, the camp does not ride on the bike", gameObject().path(),
                         !camp1 ? "the content has no packed camp (camp1)" : "the player bike has no campBluePos");
        return;
    }
    MissionScene::placeAt(camp1, bike->campBluePos);
    camp1->transform().setParent(&playerBike->transform(), true);
}

void Level9_Hurdles::BuildCamp() {
    MissionSteps::automaticEngineStop();
    MissionSteps::bikeHalt(bikeCamera);
    MissionSteps::hideInstruction();
    MissionScene::hideWrongDirectionPanel();
    MissionScene::setActive(playerBike, false);
    MissionScene::setActive(bikeCamera, false);
    MissionScene::setActive(bikeControlCanvas, false);
    MissionScene::setGoalComplete();
    MissionScene::setActive(dummyBike, true);
    MissionScene::setActive(camp2, true);
    MissionScene::setActive(camp1, false);
    // Switched on before the routine below starts, since watch takes a cut-scene that is not
    // playing for one that has ended.
    MissionScene::setActive(buildCampCutScene, true);
    MissionArrows::set(arrowsForBuildCampDirection, 0, false, *this);
    // If tapped_ is still false when the cut-scene stops, the routine calls tapToBuildCamp itself,
    // so the build controls still appear.
    startRoutine(MissionCutScene::watch(buildCampCutScene, [this] { return tapped_; }, "Level9_Hurdles.tapToBuildCamp",
                                        gameObject().path(), [this] { tapToBuildCamp(); }));
}

void Level9_Hurdles::tapToBuildCamp() {
    // Tells the watching routine that the signal came, which keeps it from calling this method a
    // second time.
    tapped_ = true;
    MissionSteps::showSimpleInstruction(kTapToBuildInstruction);
    MissionScene::setActive(campControlCanvas, true);
}

void Level9_Hurdles::BuildCampComplete() {
    MissionArrows::set(arrowsForBuildCampDirection, 1, true, *this);
    // The bike is not moved here, so the look-alike's pose has no effect on where the ride
    // resumes.
    MissionScene::setActive(playerBike, true);
    MissionScene::setActive(bikeCamera, true);
    MissionScene::setActive(bikeControlCanvas, true);
    MissionScene::setActive(campControlCanvas, false);
    MissionScene::setActive(dummyBike, false);
    MissionSteps::showSimpleInstruction(kOnwardInstruction);
    MissionScene::setActive(camp1, false);
    MissionScene::setActive(camp2, true);
    MissionScene::setActive(buildCampCutScene, false);
}

}  // namespace game
