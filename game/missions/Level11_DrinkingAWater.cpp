/*
 * Runs the drinking stop in three steps: start() takes the scene's references and sets up the
 * ride, DrinkingWater() swaps the bike for the dummy and the cut-scene, and
 * DrinkingWaterCutSceneComplete() swaps it back. The references are fetched once in start(), so
 * the two later steps depend on it having run.
 */
#include "game/missions/Level11_DrinkingAWater.h"

#include "game/missions/MissionArrows.h"
#include "game/missions/MissionCutScene.h"
#include "game/missions/MissionScene.h"
#include "game/missions/MissionSteps.h"

namespace game {
namespace {

constexpr float kFuel = 80.0f;
constexpr float kEngineOil = 20.0f;
constexpr int kFirstInstruction = 9;
constexpr int kOnwardInstruction = 0;

}  // namespace

void Level11_DrinkingAWater::start() {
    playerBike = MissionScene::playerBike();
    bikeCamera = MissionScene::bikeCamera();
    MissionSteps::bikePlacement(playerBike, bikeCamera, bikePosition);
    MissionSteps::onFootReset();
    bikeControlCanvas = MissionScene::bikeControlCanvas();
    MissionSteps::setFuel(playerBike, kFuel);
    MissionSteps::setEngineOil(playerBike, kEngineOil);
    MissionSteps::showInstruction(kFirstInstruction);
}

void Level11_DrinkingAWater::DrinkingWater() {
    MissionSteps::automaticEngineStop();
    MissionSteps::bikeHalt(bikeCamera);
    MissionScene::hideWrongDirectionPanel();
    MissionScene::setActive(playerBike, false);
    MissionArrows::set(arrowsForDrinkingWaterDirection, 0, false, *this);
    MissionScene::setActive(bikeControlCanvas, false);
    MissionScene::setActive(dummyBike, true);
    MissionScene::setActive(drinkingWaterCutScene, true);
    MissionScene::setGoalComplete();
    MissionSteps::hideInstruction();
    // The watch is handed two lambdas: one reads drunk_, the other calls the completion, which is
    // also described to the content by name.
    startRoutine(MissionCutScene::watch(drinkingWaterCutScene, [this] { return drunk_; },
                                        "Level11_DrinkingAWater.DrinkingWaterCutSceneComplete", gameObject().path(),
                                        [this] { DrinkingWaterCutSceneComplete(); }));
}

void Level11_DrinkingAWater::DrinkingWaterCutSceneComplete() {
    // Set first, so the test handed to the watch already reads true while the swap back runs.
    drunk_ = true;
    MissionScene::setActive(waterBottel, false);
    MissionScene::setActive(dummyBike, false);
    MissionScene::setActive(drinkingWaterCutScene, false);
    MissionScene::setActive(playerBike, true);
    // The dummy is inactive by now but still supplies the pose; with no dummy this move is
    // skipped.
    if (dummyBike) MissionScene::placeAt(playerBike, dummyBike->transformRef());
    MissionScene::setActive(bikeControlCanvas, true);
    MissionArrows::set(arrowsForDrinkingWaterDirection, 1, true, *this);
    MissionSteps::showSimpleInstruction(kOnwardInstruction);
}

}  // namespace game
