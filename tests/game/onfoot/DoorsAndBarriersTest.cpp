#include "OnFootFixture.h"

#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/audio/AudioPause.h"
#include "game/onfoot/BarrierHandler.h"
#include "game/onfoot/DoorOpen.h"

namespace {

// Degrees in (-180, 180].
float signedDegrees(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

class DoorsTest : public OnFootTest {
protected:
    engine::Ref<game::DoorOpen> door(game::DoorType type, bool isCar, bool withCollider = true) {
        auto go = object("Door");
        go->tag = "Usable";
        if (withCollider) go->addComponent<engine::BoxCollider>();
        auto d = go->addComponent<game::DoorOpen>();
        d->doorTyp = type;
        d->isCar = isCar;
        return d;
    }
    static float yaw(const engine::Ref<game::DoorOpen>& d) {
        return signedDegrees(d->transform().localEulerAngles().y);
    }
};

// An opening swing eases towards 90 degrees for 2 seconds: a house door at 0.1 a second covers
// 1 - e^-0.2 of the way, a car door at 1 a second 1 - e^-2. Then it closes by itself.
TEST_F(DoorsTest, AnOpeningSwingEasesForTwoSecondsThenTheDoorClosesByItself) {
    struct Case {
        game::DoorType type;
        bool isCar;
        float rate;
    };
    for (const Case c : {Case{game::DoorType::HomeDoor, false, 0.1f}, Case{game::DoorType::CarDoor, true, 1.0f}}) {
        SCOPED_TRACE(c.isCar ? "car door" : "house door");
        auto d = door(c.type, c.isCar);
        frames(1);
        d->PickUpItem();
        EXPECT_TRUE(d->playDoorAnimation);
        frames(119);
        EXPECT_FALSE(d->isOpen);
        frames(1);
        const float expected = 90.0f * (1.0f - std::exp(-2.0f * c.rate));
        EXPECT_NEAR(yaw(d), expected, 1.5f);
        EXPECT_TRUE(d->isOpen);
        EXPECT_TRUE(d->playDoorAnimation) << "the closing swing follows at once";
        seconds(2.0);
        EXPECT_FALSE(d->isOpen);
        EXPECT_FALSE(d->playDoorAnimation);
        d->gameObject().setActive(false);
    }
}

// Once shut, house and car doors sit exactly in their frame again; a trunk lid keeps its angle.
TEST_F(DoorsTest, ATrunkKeepsTheAngleItReachedWhileDoorsSnapBackToRest) {
    for (const auto type : {game::DoorType::HomeDoor, game::DoorType::CarDoor, game::DoorType::CarTrunk}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto d = door(type, true);
        d->transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
        frames(1);
        d->PickUpItem();
        seconds(4.0);
        ASSERT_FALSE(d->isOpen);
        ASSERT_FALSE(d->playDoorAnimation);
        if (type == game::DoorType::CarTrunk) {
            EXPECT_GT(std::abs(yaw(d) - 30.0f), 5.0f);
        }
        else EXPECT_NEAR(yaw(d), 30.0f, 1e-3f);
        d->gameObject().setActive(false);
    }
}

// A use while the door swings is ignored: the swing keeps its end, and the sounds are one open
// and one close, each fitting the door.
TEST_F(DoorsTest, UsingASwingingDoorDoesNothingAndEachSwingPlaysItsSound) {
    for (const bool isCar : {false, true}) {
        SCOPED_TRACE(isCar ? "car door" : "house door");
        auto d = door(isCar ? game::DoorType::CarDoor : game::DoorType::HomeDoor, isCar);
        seconds(2.1);  // its sound source comes 2 seconds after start
        const std::size_t mark = audio_->logMark();
        d->PickUpItem();
        seconds(1.0);
        d->PickUpItem();
        seconds(1.0);
        EXPECT_TRUE(d->isOpen) << "the first use's swing ended at 2 s";
        seconds(2.0);
        EXPECT_FALSE(d->isOpen);
        EXPECT_FALSE(d->playDoorAnimation);
        const std::vector<std::string> expected = isCar ? std::vector<std::string>{"CarDoorOpen", "CarDoorClose"}
                                                        : std::vector<std::string>{"DoorOpen", "DoorClose"};
        EXPECT_EQ(playedSince(mark), expected);
        d->gameObject().setActive(false);
    }
}

TEST_F(DoorsTest, ADefaultOpenDoorSwingsOpenTwoSecondsAfterStartAndShutTwoSecondsLater) {
    auto d = door(game::DoorType::HomeDoor, false);
    d->isDefultOpen = true;
    seconds(1.9);
    EXPECT_FALSE(d->playDoorAnimation);
    seconds(0.2);
    EXPECT_TRUE(d->playDoorAnimation);
    EXPECT_FALSE(d->isOpen);
    seconds(2.0);
    EXPECT_TRUE(d->isOpen);
    seconds(2.0);
    EXPECT_FALSE(d->isOpen);
    EXPECT_FALSE(d->playDoorAnimation);
}

// Two seconds in, the door gets a 3D sound source and the settings' mute; without a collider it
// gets the hull of its mesh, and without a mesh either one error names it and it still swings.
TEST_F(DoorsTest, SetUpAddsSoundAndColliderAndADoorWithNothingToAimAtIsLoggedOnce) {
    auto boxDoor = door(game::DoorType::HomeDoor, false, false);
    boxDoor->gameObject().addComponent<engine::MeshFilter>()->shape = engine::MeshShape::Box;
    auto bare = door(game::DoorType::HomeDoor, false, false);
    bare->gameObject().name = "BareDoor";
    engine::LogCapture log;
    seconds(2.1);
    auto source = boxDoor->getComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->maxDistance, 50.0f);
    auto pause = boxDoor->getComponent<game::AudioPause>();
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->isSound);
    auto hull = boxDoor->getComponent<engine::MeshCollider>();
    ASSERT_TRUE(hull);
    EXPECT_TRUE(hull->convex);
    EXPECT_FALSE(hull->vertices.empty());
    EXPECT_FALSE(bare->getComponent<engine::MeshCollider>());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "/BareDoor"));
    bare->PickUpItem();
    seconds(2.0);
    EXPECT_TRUE(bare->isOpen);
}

// Content opens and closes a door without a sound; a closing request for a shut door is ignored.
TEST_F(DoorsTest, OpenDoorSwingsSilentlyAndOnlyFromTheOtherState) {
    auto d = door(game::DoorType::HomeDoor, false);
    seconds(2.1);
    const std::size_t mark = audio_->logMark();
    d->OpenDoor(false);
    EXPECT_FALSE(d->playDoorAnimation);
    d->OpenDoor(true);
    EXPECT_TRUE(d->playDoorAnimation);
    seconds(2.0);
    EXPECT_TRUE(d->isOpen);
    seconds(2.0);
    EXPECT_FALSE(d->isOpen);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"DoorClose"})) << "only the chained closing swing sounds";
}

class BarrierTest : public OnFootTest {
protected:
    engine::Ref<game::BarrierHandler> barrier() {
        auto b = object("Barrier")->addComponent<game::BarrierHandler>();
        frames(1);
        return b;
    }
    static float pitch(const engine::Ref<game::BarrierHandler>& b) {
        return signedDegrees(b->transform().localEulerAngles().x);
    }
};

// A second open within the swing schedules no second end: the arm stops 2 s after the first.
TEST_F(BarrierTest, OpeningTwiceWithinASwingEndsItOnceAtTwoSeconds) {
    auto b = barrier();
    b->speed = 1.0f;
    b->Open();
    seconds(1.0);
    b->Open();
    seconds(1.0);
    EXPECT_FALSE(b->isOpen);
    const float reached = pitch(b);
    EXPECT_NEAR(reached, 90.0f * (1.0f - std::exp(-2.0f)), 2.0f);
    seconds(1.5);
    EXPECT_FLOAT_EQ(pitch(b), reached) << "the arm rests where the swing ended";
}

// Closing eases to ClosePos with the swing's sign; opening wins while both are in progress.
TEST_F(BarrierTest, CloseEasesToTheClosedAngleAndOpenWinsWhileBothRun) {
    auto b = barrier();
    b->speed = 3.0f;
    b->doorDiraction = -1.0f;
    b->Close();
    seconds(2.0);
    EXPECT_NEAR(pitch(b), 12.0f, 0.5f);
    b->Close();
    b->Open();
    seconds(1.0);
    EXPECT_LT(pitch(b), -60.0f) << "towards -90, the open angle with the sign";
}
