/*
 * Plays through the gas-station, oil-shop and refill missions by calling their scripts in the
 * order a ride would. buildServiceScene sets up the scene, the panels and a content with a start
 * marker, a parked bike, a cut-scene, a nozzle and arrows. A script is then added to the inactive
 * level object, given its references and woken by switching that object on. From there the tests
 * call the steps directly or ride the bike into a volume, and check the bike, camera, panels,
 * fuel, oil and goal flag after each stage. Where another part of the game would act in between,
 * the test does its work by hand.
 */
#include "MissionFixture.h"

#include "engine/core/EventList.h"
#include "game/bike/BikeManager.h"
#include "game/missions/EngineOilFilling.h"
#include "game/missions/Level2_GasStation.h"
#include "game/missions/Level3_OilShop.h"
#include "game/missions/Level7_GasRefilling.h"
#include "game/missions/MissionSceneSteps.h"

using namespace game;

namespace {

// The gas-station, oil-shop and refill missions on the test scene, with the riding controls, the
// oil control and a parked bike beside the pump.
class ServicingMissionsTest : public MissionTest {
protected:
    // The mission number is stored under "currentLevel" before anything is built, so the scripts
    // woken later find it there. The content takes its name from the same number, which is why log
    // messages can be matched against "Level1".
    void buildServiceScene(int currentLevel) {
        engine::Prefs::setInt("currentLevel", currentLevel);
        buildScene(1);
        ui->BikeControllerPanel = object("Riding", canvas);
        ui->EngineOilPanel = object("EngineOilPanel", canvas, false);
        refs->GarageHut = object("GarageHut");
        buildContent("Level" + std::to_string(currentLevel));
        start = object("BikeStart", content);
        start->transform().setPositionAndRotation({12, 1, -7}, engine::Rotation::euler(0, 90, 0));
        // The parked bike starts hidden and its pose differs from the start marker's in both place
        // and heading, so a bike put at the wrong one of the two is noticed.
        parked = object("DummyBike", content, false);
        parked->transform().setPositionAndRotation({16, 1, -158}, engine::Rotation::euler(0, 180, 0));
        cutScene = object("FuelingCutScene", content, false);
        rider = object("RiderMan", content);
        handle = object("Nozzle", content);
        handleRest = object("NozzleRest", content);
        handleRest->transform().setPositionAndRotation({15, 1.2f, -155}, engine::Rotation::euler(0, 90, 0));
        arrows = {object("Arrow1", content), object("Arrow2", content, false)};
    }

    // Switches the level object off before adding the script, so it does not wake with empty
    // references. The caller must fill in the fields and then switch the object on, as gasStation
    // does.
    template <class Script>
    engine::Ref<Script> addScript() {
        level->setActive(false);
        return level->addComponent<Script>();
    }

    engine::Ref<Level2_GasStation> gasStation(bool withCutScene = true) {
        auto script = addScript<Level2_GasStation>();
        script->bikePosition = start->transformRef();
        script->pumpHandlePos = handleRest->transformRef();
        script->pumpHandle = handle;
        // Leaving the field unset is how a test gets a content whose cut-scene is missing.
        if (withCutScene) script->fuelingCutScene = cutScene;
        script->dummyBike = parked;
        script->arrowForGasFuelDirection = arrows[0];
        script->riderMan = rider;
        level->setActive(true);
        steps(1);
        return script;
    }

    // Compares place and heading with a small tolerance. A hidden object can serve as the pose
    // too, as the parked bike does once it has been put away.
    void expectBikeAt(const engine::GameObject& pose) {
        EXPECT_LT(glm::distance(bike->transform().position(), pose.transform().position()), 1e-4f);
        EXPECT_LT(engine::Rotation::angle(bike->transform().rotation(), pose.transform().rotation()), 0.01f);
    }

    bool instructionShows(const std::string& text) const {
        return ui->instructionPanel->activeSelf() && instructionText->text == text;
    }

    engine::Ref<engine::GameObject> start, parked, cutScene, rider, handle, handleRest;
    std::vector<engine::Ref<engine::GameObject>> arrows;
};

// The stored number picks the text: 1 and 10 lead to "text 1", 6 and 15 to "text 5", and 3 shows
// none. Fuel and placement are the same for these rows, so the checks after the text are shared.
TEST_F(ServicingMissionsTest, TheGasStationPicksItsFirstInstructionFromTheStoredMission) {
    const struct {
        int currentLevel;
        const char* instruction;  // empty: none
    } cases[] = {{1, "text 1"}, {10, "text 1"}, {6, "text 5"}, {15, "text 5"}, {3, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE("currentLevel " + std::to_string(c.currentLevel));
        // Each row gets a fresh engine, since a second scene built beside the first would leave
        // two sets of objects.
        makeEngine();
        buildServiceScene(c.currentLevel);
        // The row that expects no instruction can only be judged if nothing is still showing from
        // the scene's own set-up, so the panel is hidden and given time to settle first.
        instructions->HideInstructionPanel();
        steps(30);
        gasStation();
        if (*c.instruction) EXPECT_TRUE(instructionShows(c.instruction)) << instructionText->text;
        else EXPECT_FALSE(instructions->isInstctionisShowing);
        EXPECT_EQ(bikeControl->currentFuel, 30.0f);
        expectBikeAt(*start);
        EXPECT_LT(engine::Rotation::angle(camera->transform().rotation(), start->transform().rotation()), 0.01f)
            << "the camera turns with the bike";
        EXPECT_FALSE(refs->FpsPlayer->activeSelf());
        EXPECT_FALSE(gameplay->isLevelGoalComplete);
    }
}

// Follows one visit in three stages: gasFilling marks the goal and swaps the bike for the parked
// one and the cut-scene, fun1 hides the rider, and FuelingComplete undoes the swap. The goal is
// already set at the first stage and does not wait for the fuel.
TEST_F(ServicingMissionsTest, AtThePumpTheTaskIsDoneAndTheBikeComesBackWithExactly80) {
    buildServiceScene(6);
    auto script = gasStation();
    // Holds the forward pedal down so that the later check for 0 proves gasFilling let go of it.
    camera->BikeAccelForward(1);
    script->gasFilling();
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_FALSE(ui->BikeControllerPanel->activeSelf());
    EXPECT_FALSE(wrongWay->enabled());
    EXPECT_FALSE(arrows[0]->activeSelf());
    EXPECT_FALSE(ui->WrongDirectionPanel->activeSelf());
    EXPECT_FALSE(instructions->isInstctionisShowing);
    EXPECT_EQ(bikeControl->accelFwd, 0.0f);
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_TRUE(cutScene->activeSelf());

    script->fun1();
    EXPECT_FALSE(rider->activeSelf());

    // The meter pumped its own amount and put the rider back on the bike.
    bikeControl->currentFuel = 47.3f;
    bike->setActive(true);
    // The warning is shown again and the nozzle moved away, so that FuelingComplete has something
    // to hide and something to put back.
    ui->WrongDirectionPanel->setActive(true);
    handle->transform().setPosition({40, 3, -150});
    script->FuelingComplete();
    // The amount is set, not added: 47.3 becomes 80, both on the bike and in the stored "Fuel"
    // value.
    EXPECT_EQ(bikeControl->currentFuel, 80.0f);
    EXPECT_EQ(engine::Prefs::getFloat("Fuel"), 80.0f);
    expectBikeAt(*parked);
    EXPECT_LT(glm::distance(handle->transform().position(), handleRest->transform().position()), 1e-4f);
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_FALSE(cutScene->activeSelf());
    EXPECT_TRUE(ui->BikeControllerPanel->activeSelf());
    EXPECT_TRUE(wrongWay->enabled());
    EXPECT_FALSE(ui->WrongDirectionPanel->activeSelf());
}

TEST_F(ServicingMissionsTest, AGasStationWithoutItsCutSceneSaysSoOnceAndStillRecordsTheVisit) {
    buildServiceScene(1);
    // Capturing starts before the script wakes, because the missing cut-scene is reported at that
    // point and not at the first use.
    engine::LogCapture log;
    auto script = gasStation(false);
    EXPECT_EQ(log.occurrences("Level2_GasStation on /Level1/Mission has no fuelingCutScene"), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Mission content \"Level1\""));
    script->gasFilling();
    script->FuelingComplete();
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    EXPECT_EQ(bikeControl->currentFuel, 80.0f);
    // Still one mention after gasFilling and FuelingComplete, both of which have to cope with the
    // empty reference.
    EXPECT_EQ(log.occurrences("fuelingCutScene"), 1) << "the later steps skip it quietly";
}

TEST_F(ServicingMissionsTest, TheOilShopStartsAt20OilAndItsSecondEntryStartsTheChange) {
    buildServiceScene(2);
    // The level starts well above 20, so the check below proves that the script lowers it rather
    // than finding it there.
    bikeControl->currentEngineOil = 90.0f;
    auto script = addScript<Level3_OilShop>();
    script->bikePosition = start->transformRef();
    script->engineOilCutScene = cutScene;
    script->dummyBike = parked;
    script->riderMan = rider;
    script->arrowsForEngineOilChangeDirection = arrows;
    level->setActive(true);
    auto volume = triggerBox("OilShopVolume", {150, 1, 10}, {6, 3, 6}, content);
    // The volume's own count decides when the change starts: the first ride in brings no visible
    // effect, the second one fires.
    auto gate = volume->addComponent<EngineOilFilling>();
    steps(1);
    EXPECT_EQ(bikeControl->currentEngineOil, 20.0f);
    EXPECT_EQ(bikeControl->currentFuel, 80.0f);
    EXPECT_TRUE(refs->headLight->activeSelf());
    EXPECT_TRUE(instructionShows("text 10"));
    expectBikeAt(*start);

    // Riding in and out once only counts; the second entry starts the change.
    moveBike({150, 1, 10});
    steps(2);
    moveBike(kParked);
    steps(2);
    EXPECT_TRUE(bike->activeSelf());
    EXPECT_FALSE(gameplay->isLevelGoalComplete);
    moveBike({150, 1, 10});
    steps(2);
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_FALSE(ui->BikeControllerPanel->activeSelf());
    EXPECT_TRUE(cutScene->activeSelf());
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_FALSE(arrows[0]->activeSelf());
    // A reference to a destroyed component tests as false, which is how the removal is seen.
    EXPECT_FALSE(gate) << "the volume removes itself";

    // The rest of the change is driven by hand: riderManFun hides the rider, tapTofillEngineOil
    // opens the oil panel with its instruction, and OilChangeComplete puts the scene back and
    // points the way on.
    script->riderManFun();
    EXPECT_FALSE(rider->activeSelf());
    script->tapTofillEngineOil();
    EXPECT_TRUE(ui->EngineOilPanel->activeSelf());
    EXPECT_TRUE(instructionShows("text 13"));

    // The full oil bar puts the bike and its camera back before it calls the script.
    bike->setActive(true);
    camera->gameObject().setActive(true);
    script->OilChangeComplete();
    expectBikeAt(*parked);
    EXPECT_FALSE(cutScene->activeSelf());
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_TRUE(ui->BikeControllerPanel->activeSelf());
    // The second arrow was created hidden, so finding it lit shows that the direction was switched
    // from the first arrow to the next.
    EXPECT_TRUE(arrows[1]->activeSelf());
    EXPECT_TRUE(instructionShows("text 0"));
}

TEST_F(ServicingMissionsTest, TheRefillStoresFortyAndLeavesTheTaskToItsContent) {
    buildServiceScene(7);
    bikeControl->currentFuel = 12.0f;
    auto script = addScript<Level7_GasRefilling>();
    script->bikePosition = start->transformRef();
    script->pumpHandlePos = handleRest->transformRef();
    script->pumpHandle = handle;
    script->fuelingCutScene = cutScene;
    script->dummyBike = parked;
    // The script leaves the goal flag alone, so the content carries this component to set it. Both
    // sit on the same level object and wake together.
    auto contentSteps = level->addComponent<MissionSceneSteps>();
    // A marker text: if the script showed an instruction on waking, this would be overwritten.
    instructionText->text = "before";
    level->setActive(true);
    steps(1);
    // Waking the script writes 40 to the stored value while the bike keeps its 12, so the two
    // differ from here on.
    EXPECT_EQ(engine::Prefs::getFloat("Fuel"), 40.0f);
    EXPECT_EQ(bikeControl->currentFuel, 12.0f) << "the bike itself is not refuelled";
    EXPECT_FALSE(refs->GarageHut->activeSelf());
    expectBikeAt(*start);
    EXPECT_EQ(instructionText->text, "before") << "no instruction of its own";

    script->gasRefueling();
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_FALSE(ui->BikeControllerPanel->activeSelf());
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_TRUE(cutScene->activeSelf());

    script->FuelingComplete();
    EXPECT_FALSE(cutScene->activeSelf());
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_TRUE(ui->BikeControllerPanel->activeSelf());
    EXPECT_LT(glm::distance(handle->transform().position(), handleRest->transform().position()), 1e-4f);
    EXPECT_FALSE(gameplay->isLevelGoalComplete) << "the script never marks the task";
    contentSteps->SetGoalComplete();
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
}

TEST_F(ServicingMissionsTest, TheRiderGetsOffAtTheParkedBikeAndTheContentHearsWhenHeIsBack) {
    buildServiceScene(1);
    // The manager is added to an inactive object so that its dummyBike is set before it wakes.
    auto manager = object("BikeManager", {}, false)->addComponent<BikeManager>();
    manager->dummyBike = object("SceneDummyBike", {}, false);
    manager->gameObject().setActive(true);
    refs->bike_Canvas = object("BikeHud", canvas);
    refs->FpsCanvas = object("FpsCanvas", canvas, false);
    steps(1);
    auto script = gasStation();
    auto relay = object("Steps", content)->addComponent<MissionSceneSteps>();
    relay->bikeSpot = parked->transformRef();
    int backs = 0;
    relay->riderBack.addListener([&] { ++backs; });

    // gasFilling hides the bike and the riding controls first; getting off then moves that hidden
    // bike to the spot and brings up the on-foot player with the look-alike bike.
    script->gasFilling();
    relay->GetOffAtBikeSpot();
    expectBikeAt(*parked);
    EXPECT_TRUE(refs->FpsPlayer->activeSelf());
    EXPECT_TRUE(manager->dummyBike->activeSelf());
    EXPECT_LT(glm::distance(manager->dummyBike->transform().position(), parked->transform().position()), 1e-3f)
        << "the look-alike stands on the spot";
    EXPECT_TRUE(refs->bike_Canvas->activeSelf()) << "the gauges stay up";
    EXPECT_FALSE(ui->BikeControllerPanel->activeSelf());
    // While the bike stays hidden the rider is still on foot, so waiting alone must not raise
    // riderBack.
    steps(5);
    EXPECT_EQ(backs, 0);
    // Showing the bike again is what counts as the rider being back. The second off and on must
    // add nothing, so the event comes once for each time he gets off.
    bike->setActive(true);
    steps(2);
    bike->setActive(false);
    bike->setActive(true);
    steps(2);
    EXPECT_EQ(backs, 1);
}

}  // namespace
