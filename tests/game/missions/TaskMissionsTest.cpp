/*
 * Plays the missions whose task is a place to ride to: picking up and dropping off a passenger,
 * camping, building a camp and drinking water. The constructor builds a content with its level
 * object switched off; a test adds a mission script, fills in its references and calls wake. It
 * then places the task's volume, moves the bike into it and lets simulated time pass until the
 * cut-scene is over. The checks cover the scene before the ride, during the cut-scene and after
 * the bike has returned at the dummy's place. HurdlesTest adds the packed and the built camp.
 */
#include "MissionFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CutScene.h"
#include "game/missions/BuildCampCheckPoint.h"
#include "game/missions/CheckPlayerReachedToDrinkWater.h"
#include "game/missions/CheckPlayerReachedToDropStranger.h"
#include "game/missions/CheckPlayerReachedToPickStranger.h"
#include "game/missions/Level11_DrinkingAWater.h"
#include "game/missions/Level4_BusStop.h"
#include "game/missions/Level5_HousingColony.h"
#include "game/missions/Level8_Camping.h"
#include "game/missions/Level9_Hurdles.h"

using namespace game;

namespace {

// Where the task's volume stands. The start marker and the origin, used for riding out, are both
// well away from it along z.
constexpr glm::vec3 kTask{0, 0, 40};

// A mission content with its start marker, a dummy bike standing at the task, a cut-scene, two
// arrows and the task's volume; the bike rides in by being moved there.
class TaskMissionsTest : public MissionTest {
protected:
    TaskMissionsTest() {
        buildScene(3);
        buildContent("Level3");
        // The level object stays off until wake, so a script added to it can be given its
        // references first.
        level->setActive(false);
        start = object("Start", content);
        start->transform().setPosition({12, 1, -7});
        start->transform().setRotation(engine::Rotation::euler(0, 90, 0));
        dummy = object("DummyBike", content, false);
        dummy->transform().setPosition({3, 1, 41});
        dummy->transform().setRotation(engine::Rotation::euler(0, 180, 0));
        cutScene = object("CutScene", content, false);
        // Only the first arrow is shown at the start, so both switching it off and lighting the
        // others can be seen.
        for (int i = 0; i < 3; ++i) arrows.push_back(object("Arrow" + std::to_string(i), content, i == 0));
        seat = object("Seat", bike);
        // The seat is a child of the bike with a local offset, so it follows wherever the bike is
        // placed and passengers can be compared with it at any time.
        seat->transform().setLocalPosition({0, 0.9f, -0.5f});
        refs->strangerManSitPos = seat->transformRef();
        ui->BikeControllerPanel = object("BikeControls", canvas);
    }

    // Switches the level object on and steps once, so the script's start-up has run before the
    // caller looks. It must come after the script's fields are filled in.
    template <class Script>
    engine::Ref<Script> wake(engine::Ref<Script> script) {
        level->setActive(true);
        steps(1);
        return script;
    }
    // Adds the volume to the content, not to the level object; it finds its script through the
    // content it belongs to.
    template <class Volume>
    engine::Ref<Volume> volume() {
        return triggerBox("TaskVolume", kTask, {6, 4, 6}, content)->addComponent<Volume>();
    }
    // Moves the bike straight to the spot; the two steps let the volume notice it. Riding in twice
    // counts as two entries only with rideOut between them.
    void rideInto(glm::vec3 where = kTask) {
        moveBike(where);
        steps(2);
    }
    void rideOut() {
        moveBike({0, 0, 0});
        steps(2);
    }
    // Both conditions matter: a passenger parented to the bike but left at the old place, or
    // standing at the seat without being attached, is not riding.
    bool passengerOnBike(const engine::Ref<engine::GameObject>& passenger) const {
        return passenger->transform().parent() == &bike->transform() &&
               glm::distance(passenger->transform().position(), seat->transform().position()) < 1e-3f;
    }
    // The state shared by the missions after their cut-scene: the bike stands where the dummy
    // stood, the dummy is hidden, the controls are back and the direction has moved from arrows[0]
    // to arrows[1]. It holds only if the test gave the script the dummy and those two arrows.
    void expectBikeBackAtTheDummy() {
        EXPECT_TRUE(bike->activeSelf());
        EXPECT_FALSE(dummy->activeSelf());
        EXPECT_LT(glm::distance(bike->transform().position(), dummy->transform().position()), 1e-4f);
        EXPECT_TRUE(ui->BikeControllerPanel->activeSelf());
        EXPECT_FALSE(arrows[0]->activeSelf());
        EXPECT_TRUE(arrows[1]->activeSelf());
        EXPECT_EQ(instructionText->text, "text 0");
    }

    engine::Ref<engine::GameObject> start, dummy, cutScene, seat;
    std::vector<engine::Ref<engine::GameObject>> arrows;
};

TEST_F(TaskMissionsTest, TheBusStopPassengerIsSeatedOnlyAfterTheNineSecondCutScene) {
    auto passenger = object("Passenger", content);
    // The passenger waits away from the bike, so being found at the seat later means he was moved
    // there.
    passenger->transform().setPosition({6, 0, 44});
    auto animator = passenger->addComponent<engine::Animator>();
    auto script = level->addComponent<Level4_BusStop>();
    script->bikePosition = start->transformRef();
    script->dummyBike = dummy;
    script->timeLine = cutScene;
    script->strangerMan = passenger;
    script->arrowForPickUpStrangerDirection = {arrows[0], arrows[1]};
    wake(script);
    auto pickUp = volume<CheckPlayerReachedToPickStranger>();
    EXPECT_FLOAT_EQ(bikeControl->currentFuel, 80.0f);
    EXPECT_EQ(instructionText->text, "text 3");
    EXPECT_LT(glm::distance(bike->transform().position(), start->transform().position()), 1e-4f);
    EXPECT_FALSE(gameplay->isLevelGoalComplete);

    rideInto();
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_TRUE(dummy->activeSelf());
    EXPECT_TRUE(cutScene->activeSelf());
    EXPECT_FALSE(ui->BikeControllerPanel->activeSelf());
    EXPECT_FALSE(ui->WrongDirectionPanel->activeSelf());
    // The goal is set on arrival, well before the passenger is seated.
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    EXPECT_TRUE(animator->getBool("isGirlPicked"));
    // The two waits close in on nine seconds: after 8.8 s the bike must still be away, and after
    // 8.8 + 0.3 = 9.1 s it must be back with the passenger on it.
    seconds(8.8);
    EXPECT_FALSE(pickUp) << "the volume goes once it has fired";
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_FALSE(passengerOnBike(passenger));
    seconds(0.3);
    expectBikeBackAtTheDummy();
    EXPECT_FALSE(cutScene->activeSelf());
    EXPECT_TRUE(passengerOnBike(passenger));
}

TEST_F(TaskMissionsTest, TheHousingColonyPassengerRidesFromTheStartAndBothFiguresGoAtTheDropOff) {
    // The riding passenger is a hidden object outside the content, reached through refs, while
    // figure belongs to the content. Waking the script shows and seats the former; the drop-off
    // must hide both.
    auto passenger = object("StrangerMan", {}, false);
    refs->StrangerMan = passenger;
    auto figure = object("ManStranger", content);
    auto script = level->addComponent<Level5_HousingColony>();
    script->bikePosition = start->transformRef();
    script->dummyBike = dummy;
    script->dropOffCutScene = cutScene;
    script->ManStranger = figure;
    script->arrowForDroppingStrangerDirection = arrows;
    // Switched off beforehand so that finding it enabled at the end can be put down to the
    // drop-off.
    wrongWay->setEnabled(false);
    wake(script);
    volume<CheckPlayerReachedToDropStranger>();
    EXPECT_TRUE(passenger->activeSelf());
    EXPECT_TRUE(passengerOnBike(passenger));
    EXPECT_EQ(instructionText->text, "text 4");

    rideInto();
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    EXPECT_TRUE(cutScene->activeSelf());
    // Again a narrow window: the figure is still there 6.3 s into the drop-off and gone by 6.3 +
    // 0.3 = 6.6 s.
    seconds(6.3);
    EXPECT_TRUE(figure->activeSelf());
    seconds(0.3);
    expectBikeBackAtTheDummy();
    EXPECT_TRUE(arrows[2]->activeSelf());
    EXPECT_FALSE(passenger->activeSelf());
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_TRUE(wrongWay->enabled());
}

// No volume is placed and the bike does not ride anywhere: waking the script is enough to set the
// goal, the headlight, the fuel and the instruction.
TEST_F(TaskMissionsTest, TheCampingRideHasTheGoalFromTheStartAndTheHeadlightOn) {
    auto script = level->addComponent<Level8_Camping>();
    script->bikePosition = start->transformRef();
    wake(script);
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    EXPECT_TRUE(refs->headLight->activeSelf());
    EXPECT_FLOAT_EQ(bikeControl->currentFuel, 80.0f);
    EXPECT_EQ(instructionText->text, "text 7");
    EXPECT_LT(engine::Rotation::angle(camera->transform().rotation(), start->transform().rotation()), 0.01f);
}

class HurdlesTest : public TaskMissionsTest {
protected:
    // Sets up the camp mission and wakes its script. With cutSceneSignals false the cut-scene
    // still plays its 3 s but calls nothing at its end, which is the case the script has to handle
    // by itself.
    engine::Ref<Level9_Hurdles> hurdles(bool cutSceneSignals) {
        bikeControl->campBluePos = object("CampBluePos", bike)->transformRef();
        // A local offset on the bike, so the packed camp's expected place moves with the bike when
        // the script puts it on the start marker.
        bikeControl->campBluePos->setLocalPosition({0, 0.8f, -0.9f});
        ui->BuildCampPanel = object("BuildCampPanel", canvas, false);
        camp1 = object("Camp1", content);
        camp2 = object("Camp2", content, false);
        auto script = level->addComponent<Level9_Hurdles>();
        script->bikePosition = start->transformRef();
        script->camp1 = camp1;
        script->camp2 = camp2;
        script->dummyBike = dummy;
        script->buildCampCutScene = cutScene;
        script->arrowsForBuildCampDirection = {arrows[0], arrows[1]};
        auto director = cutScene->addComponent<engine::CutScene>();
        director->duration = 3.0f;
        // The entry names the object, the script and the method to call when the cut-scene ends;
        // here that is tapToBuildCamp on the level object's script.
        if (cutSceneSignals) director->onEnd.entries.push_back({level, "Level9_Hurdles", "tapToBuildCamp", {}});
        return wake(script);
    }
    engine::Ref<engine::GameObject> camp1, camp2;
};

TEST_F(HurdlesTest, ThePackedCampRidesOnTheBikeUntilTheCampSiteAndOnlyTheBuiltCampIsLeft) {
    auto script = hurdles(true);
    auto site = object("CampSiteFlag", content);
    auto checkPoint = volume<BuildCampCheckPoint>();
    checkPoint->checkPoint = site;
    // Waking the script has already hung the packed camp on the bike, so it travels along without
    // further steps.
    EXPECT_EQ(camp1->transform().parent(), &bike->transform());
    EXPECT_LT(glm::distance(camp1->transform().position(), bikeControl->campBluePos->position()), 1e-4f);
    EXPECT_EQ(instructionText->text, "text 6");
    EXPECT_FLOAT_EQ(bikeControl->currentFuel, 80.0f);

    rideInto();
    EXPECT_FALSE(gameplay->isLevelGoalComplete) << "the first pass through the site does not count";
    // Leaving and coming back makes the second entry, the one that brings the volume's count to
    // two and starts the building.
    rideOut();
    rideInto();
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_FALSE(camp1->activeInHierarchy());
    EXPECT_TRUE(camp2->activeSelf());
    EXPECT_FALSE(arrows[0]->activeSelf());
    // The wait passes the 0.2 s delay but stays far short of the 3 s cut-scene, so the check point
    // goes while the cut-scene is still playing.
    seconds(0.3);
    EXPECT_FALSE(site) << "the check point goes 0.2 s after";

    // Together with the 0.3 s above this makes 3.3 s, past the cut-scene's 3 s, so its end signal
    // has been sent.
    seconds(3.0);
    EXPECT_TRUE(ui->BuildCampPanel->activeSelf()) << "the cut-scene's end offers the build control";
    EXPECT_EQ(instructionText->text, "text 12");
    // Called directly in place of the build control, which would report that the camp is finished.
    script->BuildCampComplete();
    EXPECT_TRUE(bike->activeSelf());
    EXPECT_TRUE(camera->gameObject().activeSelf());
    EXPECT_FALSE(ui->BuildCampPanel->activeSelf());
    EXPECT_FALSE(dummy->activeSelf());
    // The bike is visible again by now, so a packed camp that had merely been hidden along with
    // the bike would reappear here.
    EXPECT_FALSE(camp1->activeInHierarchy());
    EXPECT_TRUE(camp2->activeSelf());
    EXPECT_FALSE(cutScene->activeSelf());
    EXPECT_TRUE(arrows[1]->activeSelf());
    EXPECT_EQ(instructionText->text, "text 0");
}

TEST_F(HurdlesTest, ABuildCutSceneWithoutItsSignalIsReportedAndTheControlIsOfferedAnyway) {
    hurdles(false);
    auto checkPoint = volume<BuildCampCheckPoint>();
    // One entry is already counted, so a single ride in reaches two and starts the cut-scene.
    checkPoint->count = 1;
    engine::LogCapture log;
    rideInto();
    // Just past the 3 s duration, when the script can tell that the end came without its signal.
    seconds(3.2);
    EXPECT_EQ(log.occurrences("ended without a signal calling Level9_Hurdles.tapToBuildCamp"), 1);
    EXPECT_TRUE(log.contains("/Level3/Mission"));
    EXPECT_TRUE(ui->BuildCampPanel->activeSelf());
}

TEST_F(TaskMissionsTest, TheWaterMissionStartsWithOilTwentyAndFuelEightyAndDrinksOnTheCountedArrival) {
    auto bottle = object("WaterBottel", content);
    auto script = level->addComponent<Level11_DrinkingAWater>();
    script->bikePosition = start->transformRef();
    script->dummyBike = dummy;
    script->drinkingWaterCutScene = cutScene;
    script->waterBottel = bottle;
    script->arrowsForDrinkingWaterDirection = {arrows[0], arrows[1]};
    auto director = cutScene->addComponent<engine::CutScene>();
    director->duration = 4.0f;
    // The cut-scene itself brings the mission to its end: on finishing it calls
    // DrinkingWaterCutSceneComplete, and the test makes no such call.
    director->onEnd.entries.push_back({level, "Level11_DrinkingAWater", "DrinkingWaterCutSceneComplete", {}});
    wake(script);
    auto water = volume<CheckPlayerReachedToDrinkWater>();
    EXPECT_FLOAT_EQ(bikeControl->currentEngineOil, 20.0f);
    EXPECT_FLOAT_EQ(bikeControl->currentFuel, 80.0f);
    EXPECT_EQ(instructionText->text, "text 9");

    rideInto();
    EXPECT_FALSE(gameplay->isLevelGoalComplete);
    rideOut();
    // Capturing starts before the counted arrival, so the final check for 0 errors covers the
    // volume, the cut-scene and its signal.
    engine::LogCapture log;
    rideInto();
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    EXPECT_FALSE(water);
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_TRUE(cutScene->activeSelf());
    // 4.1 s passes the 4 s duration, so the end signal has put the bike back and hidden the
    // bottle.
    seconds(4.1);
    expectBikeBackAtTheDummy();
    EXPECT_FALSE(bottle->activeSelf());
    EXPECT_FALSE(cutScene->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// The content carries Level8_Camping while the volume looks for Level4_BusStop. The script must be
// found by its type, and one of another mission does not serve.
TEST_F(TaskMissionsTest, AVolumeWhoseContentLacksItsScriptIsReportedOnceAndGoes) {
    auto script = level->addComponent<Level8_Camping>();
    script->bikePosition = start->transformRef();
    wake(script);
    auto pickUp = volume<CheckPlayerReachedToPickStranger>();
    engine::LogCapture log;
    rideInto();
    seconds(0.2);
    EXPECT_EQ(log.occurrences("Mission content \"Level3\": the object tagged \"Level\" has no Level4_BusStop script"), 1);
    // The volume goes even though its script was not found, so riding through again could not
    // repeat the report.
    EXPECT_FALSE(pickUp);
    EXPECT_TRUE(bike->activeSelf());
}

}  // namespace
