#include "OnFootFixture.h"

#include "engine/math/Rotation.h"
#include "game/bike/BikeHandler.h"
#include "game/bike/BikeManager.h"

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

}  // namespace

// The gameplay scene as a mission starts it: the rider on the bike, the on-foot rig hidden.
class MountingTest : public OnFootTest {
protected:
    MountingTest() {
        bike = object("PlayerBike");
        bike->transform().setPosition({40.0f, 1.0f, -14.0f});
        bike->transform().setRotation(engine::Rotation::euler(0.0f, 90.0f, 0.0f));
        refs->playerBike = bike;
        refs->FpsPlayer = object("FpsPlayer", {}, false);
        refs->FpsCamera = object("FpsCamera", {}, false);
        refs->fpsWeapons = object("FpsWeapons", {}, false);
        refs->bikeCamera = object("BikeCamera");
        refs->bike_Canvas = object("BikeHud");
        dummy = object("DummyBike", {}, false);
        dummy->tag = "Usable";
        handler = dummy->addComponent<game::BikeHandler>();
        manager = object("BikeManager")->addComponent<game::BikeManager>();
        manager->dummyBike = dummy;
        manager->CrossHair = object("CrossHair", fpsCanvas);
        manager->Hitmarker = object("Hitmarker", fpsCanvas);
        frames(1);
    }

    engine::Ref<engine::GameObject> bike, dummy;
    engine::Ref<game::BikeHandler> handler;
    engine::Ref<game::BikeManager> manager;
};

// While riding, the look-alike rides hidden under the bike; getting off leaves it standing where
// the bike stopped, with the rider at the bike's left, and it stays there while he walks away.
TEST_F(MountingTest, GettingOffLeavesTheDummyWhereTheBikeStoppedAndTheRiderBesideIt) {
    EXPECT_EQ(manager->playerBike.get(), bike.get());
    EXPECT_FALSE(dummy->activeSelf());
    EXPECT_EQ(dummy->transform().parent(), &bike->transform());
    EXPECT_TRUE(levelManager->isPlayerInCar);
    bike->transform().setPosition({100.0f, 1.0f, 30.0f});
    bike->transform().setRotation(engine::Rotation::euler(0.0f, 180.0f, 0.0f));

    manager->GetOutofBike();
    EXPECT_TRUE(dummy->activeSelf());
    EXPECT_EQ(dummy->transform().parent(), nullptr);
    expectNear(dummy->transform().position(), {100.0f, 1.0f, 30.0f});
    EXPECT_TRUE(engine::Rotation::approximatelyEqual(dummy->transform().rotation(), bike->transform().rotation()));
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_FALSE(refs->bikeCamera->activeSelf());
    EXPECT_FALSE(refs->bike_Canvas->activeSelf());
    EXPECT_TRUE(fpsCanvas->activeSelf());
    EXPECT_TRUE(manager->CrossHair->activeSelf());
    EXPECT_TRUE(manager->Hitmarker->activeSelf());
    for (const auto& onFoot : {refs->FpsPlayer, refs->FpsCamera, refs->fpsWeapons}) {
        SCOPED_TRACE(onFoot->name);
        EXPECT_TRUE(onFoot->activeSelf());
    }
    EXPECT_EQ(refs->FpsPlayer->transform().parent(), nullptr);
    EXPECT_FALSE(levelManager->isPlayerInCar) << "a pause on foot hides the on-foot controls";
    // Facing south, the bike's left is +x; his feet are on the ground under the bike's origin.
    expectNear(refs->FpsPlayer->transform().position(), {101.2f, 0.1f, 30.0f});

    refs->FpsPlayer->transform().setPosition({120.0f, 1.0f, 50.0f});
    frames(10);
    expectNear(dummy->transform().position(), {100.0f, 1.0f, 30.0f});
}

// Using the parked bike gets the rider on: the look-alike and the on-foot player ride hidden
// under the bike, its camera and controls come back, and instruction 0 shows with priority.
TEST_F(MountingTest, UsingTheDummyGetsTheRiderOnAndHidesTheDummyWhileRiding) {
    manager->GetOutofBike();
    refs->FpsPlayer->transform().setPosition({41.0f, 1.0f, -12.0f});
    handler->GetIntoTheBike();
    EXPECT_TRUE(bike->activeSelf());
    EXPECT_TRUE(refs->bikeCamera->activeSelf());
    EXPECT_TRUE(refs->bike_Canvas->activeSelf());
    EXPECT_FALSE(dummy->activeSelf());
    EXPECT_EQ(dummy->transform().parent(), &bike->transform());
    for (const auto& onFoot : {refs->FpsPlayer, refs->FpsCamera, refs->fpsWeapons, fpsCanvas, manager->CrossHair,
                               manager->Hitmarker}) {
        SCOPED_TRACE(onFoot->name);
        EXPECT_FALSE(onFoot->activeSelf());
    }
    EXPECT_EQ(refs->FpsPlayer->transform().parent(), &bike->transform());
    EXPECT_TRUE(levelManager->isPlayerInCar);
    EXPECT_TRUE(instructions->prioritized);
    EXPECT_EQ(instructionText->text, "text 0");

    // Ride on: both come along, so the next stop leaves the dummy at the new place.
    bike->transform().setPosition({-20.0f, 1.0f, 5.0f});
    manager->GetOutofBike();
    expectNear(dummy->transform().position(), {-20.0f, 1.0f, 5.0f});
}

TEST_F(MountingTest, TheHandlerFindsTheRiddenBikeAndTheOilBarWhenActivated) {
    ui->engineOilTouchBar = object("OilTouchBar")->addComponent<engine::Image>();
    // A model that never wakes: the handler only needs to find it.
    auto bikeModel = object("ParkedModel", {}, false)->addComponent<game::BikeControl>();
    manager->playerBike = bikeModel->gameObjectRef();
    handler->atRefuelingPoint = true;
    handler->isRefueled = true;
    manager->GetOutofBike();
    EXPECT_FALSE(handler->atRefuelingPoint);
    EXPECT_FALSE(handler->isRefueled);
    EXPECT_EQ(handler->playerBike.get(), bikeModel.get());
    EXPECT_EQ(handler->EngineOilfillBarImage.get(), ui->engineOilTouchBar.get());
    EXPECT_EQ(handler->_levelManager.get(), levelManager.get());
}
