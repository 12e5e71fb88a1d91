/*
 * Checks the static steps that missions share: stopping an automatically ridden bike's engine,
 * letting go of the pedals, placing the bike on a marker and resetting the on-foot objects. SetUp
 * builds the fixture's scene before each test. A test then puts a few scene objects into a known
 * state, makes a MissionSteps call and reads the same objects back. No frames are stepped between
 * call and check, so the effects must be visible as soon as the call returns.
 */
#include "MissionFixture.h"

#include "game/missions/MissionSteps.h"

using namespace game;

namespace {

class MissionStepsTest : public MissionTest {
protected:
    void SetUp() override { buildScene(); }
};

struct EngineCase {
    bool automatic;
    bool running;
    bool stops;
};

TEST_F(MissionStepsTest, OnlyAnAutomaticallyRiddenBikeWithItsEngineRunningHasItStopped) {
    const EngineCase cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.automatic ? "automatic" : "manual") + (c.running ? ", running" : ", off"));
        gameplay->isAutoBikeControlActive = c.automatic;
        gameplay->isBikeEngineStart = c.running;
        // The rows share one scene, so both buttons go back to the riding state each time. Rows
        // with stops false expect them untouched, which catches a call that swaps the buttons
        // without having stopped an engine.
        ui->bikeEngineStartButton->setActive(false);
        ui->bikeEngineOffButton->setActive(true);
        MissionSteps::automaticEngineStop();
        EXPECT_EQ(gameplay->isBikeEngineStart, c.running && !c.stops);
        EXPECT_EQ(ui->bikeEngineStartButton->activeSelf(), c.stops);
        EXPECT_EQ(ui->bikeEngineOffButton->activeSelf(), !c.stops);
    }
}

TEST_F(MissionStepsTest, AHaltReleasesBothPedalsAndLeavesTheBars) {
    camera->BikeAccelForward(1.0f);
    camera->BikeAccelBack(0.5f);
    camera->BikeSteer(-0.4f);
    MissionSteps::bikeHalt(camera->gameObjectRef());
    EXPECT_EQ(bikeControl->accelFwd, 0.0f);
    EXPECT_EQ(bikeControl->accelBack, 0.0f);
    // The bars keep the -0.4 set above, so a halt that cleared the steering along with the pedals
    // would fail here.
    EXPECT_EQ(bikeControl->steerAmount, -0.4f);
}

TEST_F(MissionStepsTest, PlacementPutsTheBikeOnTheMarkerAndTurnsTheCameraWithIt) {
    auto marker = object("Marker");
    marker->transform().setPosition({3, 1, 9});
    marker->transform().setRotation(engine::Rotation::euler(0, 135, 0));
    camera->transform().setPosition({0, 4, -6});
    MissionSteps::bikePlacement(bike, camera->gameObjectRef(), marker->transformRef());
    EXPECT_EQ(bike->transform().position(), glm::vec3(3, 1, 9));
    // Rotations are compared by the angle between them, with a small tolerance for rounding.
    EXPECT_LT(engine::Rotation::angle(bike->transform().rotation(), marker->transform().rotation()), 0.01f);
    EXPECT_LT(engine::Rotation::angle(camera->transform().rotation(), marker->transform().rotation()), 0.01f);
    EXPECT_EQ(camera->transform().position(), glm::vec3(0, 4, -6)) << "the camera follows on its own";
}

TEST_F(MissionStepsTest, TheOnFootResetLeavesOnlyTheBike) {
    MissionSteps::onFootReset();
    for (const auto& hidden : {refs->FpsCamera, refs->FpsPlayer, refs->fpsWeapons, refs->crossHair})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    EXPECT_TRUE(bike->activeSelf());
}

}  // namespace
