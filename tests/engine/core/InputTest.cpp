/*
 * Feeds keys and axis targets to the engine's input object, runs frames, and reads the values back
 * through the static Input calls.
 */
#include "Fixture.h"

#include "engine/input/Input.h"

using namespace engine;

TEST_F(EngineTest, AxesMoveAtThreeUnitsPerSecondAndSnapThroughZero) {
    auto& in = engine_->input();
    in.setKey("up", true);
    frames(10);
    // Ten frames at 3 units a second give 10 * 3 / 60 = 0.5.
    EXPECT_NEAR(Input::getAxis("Vertical"), 0.5f, 1e-4f);
    frames(30);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1.0f);
    in.setKey("up", false);
    in.setKey("down", true);
    frames(1);
    // Without the snap, one step of 0.05 down from 1 would leave 0.95.
    EXPECT_NEAR(Input::getAxis("Vertical"), -0.05f, 1e-4f) << "reversing snaps through zero";
    in.setKey("down", false);
    frames(60);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.0f);
    in.setAxisTarget("Horizontal", 1.0f);
    frames(20);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
}

TEST_F(EngineTest, KeyEdgesLastOneFrameAndATapIsSeen) {
    auto& in = engine_->input();
    in.setKey("c", true);
    in.setKey("c", false);
    // Press and release both came before this frame, so both edges show in it.
    frames(1);
    EXPECT_TRUE(Input::getKeyDown("c"));
    EXPECT_TRUE(Input::getKeyUp("c"));
    frames(1);
    EXPECT_FALSE(Input::getKeyDown("c"));
    EXPECT_FALSE(Input::getKey("c"));
    in.setKey("space", true);
    frames(2);
    EXPECT_TRUE(Input::getButton("Jump"));
    EXPECT_FALSE(Input::getButtonDown("Jump"));
}
