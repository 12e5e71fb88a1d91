/*
 * Rides a bike into a mission's goal trigger and checks what the arrival sets off. Entering the
 * trigger the right way ends the ride at once: engine, controls, scoring and HUD go off and the
 * flames light. The win or loss appears four seconds later, chosen by the isLevelGoalComplete flag
 * on the gameplay object, while the bike turns to its final heading for up to ten seconds. The
 * tests move the bike by hand and count physics steps, so timings are measured from an arrival
 * time they read themselves.
 */
#include "MissionFixture.h"

#include "game/missions/levelGoalComplete.h"
#include "kits/traffic/TrafficSystem.h"

using namespace game;

namespace {

// The mission content's goal: a trigger ahead of the bike with two unlit flames.
class GoalTest : public MissionTest {
protected:
    // The goal's traffic reference is left unset on purpose, so that the goal has to find it in
    // the scene. The flames are assigned before the first step, which gives the goal its chance to
    // start with them in place.
    void SetUp() override {
        buildScene();
        buildContent();
        auto box = triggerBox("Goal", kGoalAt, {10, 4, 4}, content);
        flames = {object("FlameLeft", box, false), object("FlameRight", box, false)};
        // The scene's traffic, which the content leaves to the scene.
        traffic = object("vehicleTrafficSystem");
        traffic->addComponent<kits::traffic::TrafficSystem>();
        goal = box->addComponent<levelGoalComplete>();
        goal->flameEffects = flames;
        steps(1);
    }

    // Moves the bike 5 m per physics step from `from` to `to`, as a ride would.
    void ride(glm::vec3 from, glm::vec3 to) {
        // The loop places the bike at every 5 m short of the end, and the last move puts it
        // exactly on `to`. From 0 to 30 it stops at 0, 5, up to 25, then 30. Equal end points skip
        // the loop, so the division by a zero length never happens.
        const float length = glm::distance(from, to);
        for (float done = 0.0f; done < length; done += 5.0f) {
            moveBike(from + (to - from) * (done / length));
            steps(1);
        }
        moveBike(to);
        steps(1);
    }

    // Whole steps until `s` seconds have passed since `since`.
    void until(float since, double s) {
        while (engine::Time::time() - since < s - 1e-4) steps(1);
    }

    // Degrees between the bike's heading and the final one; it shrinks towards zero as the turn
    // after arrival goes on.
    float turnLeft() const {
        return engine::Rotation::angle(bike->transform().rotation(), refs->bikeDirAfterLevelComplete->rotation());
    }

    static constexpr glm::vec3 kGoalAt{0, 0, 40};
    engine::Ref<levelGoalComplete> goal;
    std::vector<engine::Ref<engine::GameObject>> flames;
    engine::Ref<engine::GameObject> traffic;
};

TEST_F(GoalTest, TakesItsBikeAndHelpersFromTheSceneReferencesAndTheTrafficFromTheScene) {
    EXPECT_EQ(goal->vehicleTrafficSystem.get(), traffic.get());
    EXPECT_EQ(goal->playerBike.get(), bike.get());
    EXPECT_EQ(goal->playerBikePos.get(), refs->bikePos.get());
    EXPECT_EQ(goal->bikeDirectionAfterLevelComplete.get(), refs->bikeDirAfterLevelComplete.get());
    EXPECT_EQ(goal->bikeCamera.get(), refs->bikeCamera.get());
    EXPECT_EQ(goal->bikeRiderMan.get(), rider.get());

    auto own = object("OwnTraffic");
    auto second = triggerBox("SecondGoal", {50, 0, 0}, {2, 2, 2}, content)->addComponent<levelGoalComplete>();
    // Set before the step below, so the new goal already has its traffic when it first runs.
    second->vehicleTrafficSystem = own;
    steps(1);
    EXPECT_EQ(second->vehicleTrafficSystem.get(), own.get()) << "traffic set in the content is kept";
}

TEST_F(GoalTest, ArrivalStopsTheRideAndReportsTheWinFourSecondsLaterWhileTheBikeStillTurns) {
    // Marks the mission's task as done, which makes the arrival a win; without it the same arrival
    // loses.
    gameplay->isLevelGoalComplete = true;
    gameplay->isAutoBikeControlActive = true;
    gameplay->isBikeEngineStart = true;
    instructions->ShowInstrucion(3, false, 0.0f);
    wrongWay->destination = goal->gameObject().transformRef();
    ride({0, 0, 0}, {0, 0, 30});
    // All three controls are held on the way in, so the checks after arrival can tell the released
    // ones from the one left alone.
    camera->BikeAccelForward(1.0f);
    camera->BikeSteer(0.6f);
    camera->BikeAccelBack(0.3f);
    ASSERT_FALSE(gameplay->isLevelComplete);

    ride({0, 0, 30}, kGoalAt);
    ASSERT_TRUE(gameplay->isLevelComplete);
    // Read after the ride's last step, so the trigger was entered at this time or just before it,
    // and the result is due no later than four seconds from here.
    const float arrival = engine::Time::time();
    EXPECT_FALSE(gameplay->isBikeEngineStart);
    EXPECT_TRUE(ui->bikeEngineStartButton->activeSelf());
    EXPECT_FALSE(ui->bikeEngineOffButton->activeSelf());
    EXPECT_EQ(bikeControl->accelFwd, 0.0f);
    EXPECT_EQ(bikeControl->steerAmount, 0.0f);
    EXPECT_EQ(bikeControl->accelBack, 0.3f) << "the goal lets go of the throttle and the bars only";
    EXPECT_FALSE(scoring->enabled());
    for (const auto& hidden : {ui->GamePlayUI, ui->HeaderUI, sounds->bikeSounds, ui->instructionPanel})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    for (const auto& flame : flames) EXPECT_TRUE(flame->activeSelf()) << flame->name;
    EXPECT_TRUE(traffic->activeSelf());

    until(arrival, 3.9);
    EXPECT_FALSE(gameplay->_SuccessDialouge->activeSelf());
    EXPECT_TRUE(traffic->activeSelf());
    // Measured from the starting heading, while turnLeft() measures to the final one. Both being
    // above 20 degrees shows the turn is under way but unfinished when the result appears.
    EXPECT_GT(engine::Rotation::angle(bike->transform().rotation(), refs->bikePos->rotation()), 20.0f)
        << "the bike has been turning";

    until(arrival, 4.0 + kStep);
    EXPECT_TRUE(gameplay->_SuccessDialouge->activeSelf());
    EXPECT_FALSE(gameplay->levelFailed->activeSelf());
    EXPECT_FALSE(traffic->activeSelf());
    EXPECT_GT(turnLeft(), 20.0f) << "the result does not wait for the turn";

    // With the four seconds already passed this makes about 10.5, just beyond the ten the turn
    // takes.
    seconds(6.5);
    EXPECT_LT(turnLeft(), 0.5f) << "ten seconds of turning reach the final heading";
}

TEST_F(GoalTest, ABikeAlreadyFacingTheFinalHeadingEndsItsTurnAtOnce) {
    const glm::quat heading = refs->bikeDirAfterLevelComplete->rotation();
    // The start heading and the bike both get the final heading, so the turn has no angle to cover
    // from either.
    refs->bikePos->setRotation(heading);
    bike->transform().setRotation(heading);
    moveBike(kGoalAt);
    steps(3);
    ASSERT_TRUE(gameplay->isLevelComplete);

    // A turn still running would now follow the new heading.
    refs->bikeDirAfterLevelComplete->setRotation(engine::Rotation::euler(0, 180, 0));
    seconds(2);
    EXPECT_LT(engine::Rotation::angle(bike->transform().rotation(), heading), 0.01f);
    EXPECT_EQ(goal->timeCount, 0.0f);
}

TEST_F(GoalTest, RidingInTheWrongWayIsNoArrivalUntilTheBikeComesBackTheRightWay) {
    auto destination = object("Destination");
    destination->transform().setPosition({0, 0, 200});
    wrongWay->destination = destination->transformRef();
    wrongWay->dist = 200.0f;

    // Riding from 70 to 0 takes the distance to the destination from 130 m up to 200 m, which is
    // the wrong way. The 5 m steps include the goal's own position at 40, so the bike does not
    // jump over the trigger. The ride back shortens the distance again.
    ride({0, 0, 70}, {0, 0, 0});
    EXPECT_FALSE(gameplay->isLevelComplete) << "ridden through backwards";
    for (const auto& flame : flames) EXPECT_FALSE(flame->activeSelf());

    ride({0, 0, 0}, kGoalAt);
    EXPECT_TRUE(gameplay->isLevelComplete);
    for (const auto& flame : flames) EXPECT_TRUE(flame->activeSelf());
}

TEST_F(GoalTest, RidingOutAndInAgainReportsTheMissionOnce) {
    gameplay->isLevelGoalComplete = true;
    moveBike(kGoalAt);
    steps(2);
    const float arrival = engine::Time::time();
    moveBike({0, 0, 60});
    steps(2);
    moveBike(kGoalAt);
    steps(2);
    // Long enough for a second report to show, had the second entry started its own four-second
    // wait.
    until(arrival, 8.0);
    int completed = 0;
    for (const auto& event : engine_->module<kits::analytics::AnalyticsModule>()->sdk().events())
        completed += event == "Level_1_completed";
    EXPECT_EQ(completed, 1);
}

TEST_F(GoalTest, OnlyThePlayerArrives) {
    auto car = mover("Car", "Car");
    car->transform().setPosition(kGoalAt);
    steps(3);
    EXPECT_FALSE(gameplay->isLevelComplete);
    EXPECT_TRUE(ui->GamePlayUI->activeSelf());
}

TEST_F(GoalTest, ArrivingBeforeTheTaskIsDoneLosesTheMission) {
    // Switched on beforehand, so that a loss which disabled the button would show.
    gameplay->levelSkipBtn->interactable = true;
    moveBike(kGoalAt);
    steps(2);
    ASSERT_TRUE(gameplay->isLevelComplete);
    seconds(4.1);
    EXPECT_TRUE(gameplay->levelFailed->activeSelf());
    EXPECT_FALSE(gameplay->_SuccessDialouge->activeSelf());
    EXPECT_FALSE(traffic->activeSelf());
    EXPECT_TRUE(gameplay->levelSkipBtn->interactable) << "without ads the skip button keeps its scene state";
}

}  // namespace
