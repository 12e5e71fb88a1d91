/*
 * Plays named clips on a small needle object and checks the poses they give at frame counts that
 * land on or between keys. The fixture builds the object once per test with a one-shot clip and a
 * looping one, and nothing plays until a test calls play.
 */
#include "AnimFixture.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Mathf.h"

using namespace engine;
using nlohmann::json;

class ClipAnimationTest : public AnimTest {
protected:
    ClipAnimationTest() {
        // One track of movingNeedleVib names a child that does not exist; the clip's other tracks
        // must play regardless.
        adopt(json::parse(R"({"objects": [{
            "name": "ProgressNeedle",
            "children": [{"name": "Tip"}],
            "components": [{"type": "ClipAnimation", "fields": {
                "clip": "movingNeedleVib",
                "clips": [
                    {"name": "movingNeedleVib", "tracks": [
                        {"property": "Rotation", "keys": [
                            {"time": 0, "value": [0, 0, 0]}, {"time": 0.1, "value": [0, 0, 6]},
                            {"time": 0.2, "value": [0, 0, -6]}, {"time": 0.3, "value": [0, 0, 3]}]},
                        {"path": "Tip", "property": "Position", "keys": [
                            {"time": 0, "value": [0, 1, 0]}, {"time": 0.3, "value": [0, 2, 0]}]},
                        {"path": "Missing", "property": "Scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]},
                    {"name": "spin", "loop": true, "tracks": [
                        {"property": "Position", "keys": [
                            {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]}]}}]}]})"));
        needle = GameObject::find("/ProgressNeedle");
        anim = needle->getComponent<ClipAnimation>();
    }

    // Euler angles may come back as 354 for -6, so the angle is taken as a signed difference from
    // 0.
    float angleZ() const { return Mathf::DeltaAngle(0.0f, needle->transform().localEulerAngles().z); }

    Ref<GameObject> needle;
    Ref<ClipAnimation> anim;
};

TEST_F(ClipAnimationTest, ANamedClipPlaysOnceAndHoldsItsLastPose) {
    EXPECT_FALSE(anim->isPlaying());
    anim->play("movingNeedleVib");
    EXPECT_EQ(anim->playingClip(), "movingNeedleVib");
    // Six frames are 0.1 s, the key at 6 degrees. Tip has done a third of its 0.3 s move from 1 to
    // 2, hence 4/3.
    frames(6);
    EXPECT_NEAR(angleZ(), 6.0f, 0.01f);
    EXPECT_NEAR(GameObject::find("/ProgressNeedle/Tip")->transform().localPosition().y, 4.0f / 3.0f, 1e-3f);
    // At 0.15 s the needle is midway between 6 and -6.
    frames(3);
    EXPECT_NEAR(angleZ(), 0.0f, 0.01f);
    frames(9);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(angleZ(), 3.0f, 0.01f);
    frames(10);
    EXPECT_NEAR(angleZ(), 3.0f, 0.01f);
}

TEST_F(ClipAnimationTest, PlayingAgainStartsOver) {
    // An empty name plays the clip set in the "clip" field.
    anim->play("");
    frames(30);
    anim->play("");
    frames(6);
    EXPECT_NEAR(angleZ(), 6.0f, 0.01f);
}

TEST_F(ClipAnimationTest, ALoopingClipWrapsAround) {
    anim->play("spin");
    // 90 frames are 1.5 s of a 1 s loop, so the pose is that of 0.5 s.
    frames(90);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(needle->transform().localPosition().x, 0.5f, 1e-3f);
}

TEST_F(ClipAnimationTest, AnUnknownClipIsALoggedErrorAndPlaysNothing) {
    LogCapture log;
    anim->play("wobble");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"wobble\""));
}
