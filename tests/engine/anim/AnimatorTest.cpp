/*
 * Drives Animator through parameters and stepped frames, then reads back its current state, its
 * triggers and the pose its clips leave on child objects. Some animators are filled in directly in
 * code, others are built from JSON by the fixture's adopt. Setting a parameter changes no state by
 * itself: transitions are tested when a frame runs, so each test sets parameters first, steps
 * frames and then looks. Frames last 1/60 s, which is what the frame counts are worked out from.
 */
#include "AnimFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/LogCapture.h"

using namespace engine;
using nlohmann::json;

class AnimatorTest : public AnimTest {
protected:
    Ref<Animator> animatorAt(const std::string& path) { return GameObject::find(path)->getComponent<Animator>(); }
};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndValue) {
    LogCapture log;
    auto a = GameObject::create("Rider")->addComponent<Animator>();
    a->setFloat("speed", 42.5f);
    a->setBool("grounded", true);
    a->setInteger("gear", 3);
    EXPECT_EQ(a->getFloat("speed"), 42.5f);
    EXPECT_TRUE(a->getBool("grounded"));
    EXPECT_EQ(a->getInteger("gear"), 3);
    EXPECT_EQ(a->getFloat("missing"), 0.0f);
    EXPECT_FALSE(a->getBool("missing"));

    // "speed" is already a float, so a write of another type is refused with a warning: the float
    // keeps 42.5 and the bool reads as false.
    a->setBool("speed", true);
    EXPECT_EQ(a->getFloat("speed"), 42.5f);
    EXPECT_FALSE(a->getBool("speed"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"speed\" is a float"));
}

TEST_F(AnimatorTest, DeclaredParametersStartWithTheirValues) {
    adopt(json::parse(R"({"objects": [{"name": "Rider", "components": [{"type": "Animator", "fields": {
        "parameters": [{"name": "grounded", "type": "Bool", "value": 1}, {"name": "right", "value": -0.5},
                       {"name": "popDown", "type": "Trigger"}]}}]}]})"));
    // "right" is declared without a type and reads back as a float. A declared trigger exists but
    // starts unset.
    auto a = animatorAt("/Rider");
    EXPECT_TRUE(a->getBool("grounded"));
    EXPECT_EQ(a->getFloat("right"), -0.5f);
    EXPECT_TRUE(a->hasParameter("popDown"));
    EXPECT_FALSE(a->isTriggerSet("popDown"));
}

namespace {

// The refuelling meter's panel: "popDown" plays its exit, which ends in the Gone state.
json meterPanel() {
    // Leaving has two ways out that test popDown in opposite senses: Gone needs it unset and the
    // clip finished, Shown needs it set. Gone has no clip, so the pose popDown ended on stays.
    return json::parse(R"({"objects": [{
        "name": "MeterPanel",
        "children": [{"name": "Dial"}],
        "components": [{"type": "Animator", "fields": {
            "states": [{"name": "Shown", "clip": "idle"}, {"name": "Leaving", "clip": "popDown"}, {"name": "Gone"}],
            "clips": [
                {"name": "idle", "loop": true},
                {"name": "popDown", "tracks": [{"path": "Dial", "property": "Scale", "keys": [
                    {"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [0, 0, 1]}]}]}],
            "transitions": [
                {"from": "Shown", "to": "Leaving", "conditions": [{"parameter": "popDown", "mode": "If"}]},
                {"from": "Leaving", "to": "Gone", "hasExitTime": true,
                 "conditions": [{"parameter": "popDown", "mode": "IfNot"}]},
                {"from": "Leaving", "to": "Shown", "conditions": [{"parameter": "popDown", "mode": "If"}]}]}}]}]})");
}

}  // namespace

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionThatTestsIt) {
    adopt(meterPanel());
    auto a = animatorAt("/MeterPanel");
    a->setTrigger("popDown");
    frames(1);
    EXPECT_EQ(a->currentState(), "Leaving");
    EXPECT_FALSE(a->isTriggerSet("popDown"));
    // If the first transition had left the trigger set, this frame would take Leaving back to
    // Shown.
    frames(1);
    EXPECT_EQ(a->currentState(), "Leaving");
}

TEST_F(AnimatorTest, AnUnusedTriggerStaysSetUntilReset) {
    adopt(meterPanel());
    auto a = animatorAt("/MeterPanel");
    a->setTrigger("other");
    frames(5);
    EXPECT_TRUE(a->isTriggerSet("other"));
    a->resetTrigger("other");
    EXPECT_FALSE(a->isTriggerSet("other"));
}

TEST_F(AnimatorTest, StatesPlayTheirClipsAndLeaveAtTheirExitTime) {
    adopt(meterPanel());
    auto a = animatorAt("/MeterPanel");
    auto& dial = GameObject::find("/MeterPanel/Dial")->transform();
    a->setTrigger("popDown");
    // The first frame takes the transition and the other 15 play the clip: 0.25 s of 0.5 s, so the
    // scale is half way from 1 to 0.
    frames(16);
    EXPECT_EQ(a->currentState(), "Leaving");
    EXPECT_NEAR(dial.localScale().x, 0.5f, 1e-3f);
    // This makes 30 frames of the clip, its full 0.5 s, so the exit time is reached and the unset
    // trigger lets Gone in.
    frames(15);
    EXPECT_EQ(a->currentState(), "Gone");
    EXPECT_EQ(dial.localScale(), glm::vec3(0, 0, 1));
}

TEST_F(AnimatorTest, ComparisonsFollowFloatAndIntegerParameters) {
    auto a = GameObject::create("Rider")->addComponent<Animator>();
    a->states = {{"Idle", "", 1}, {"Ride", "", 1}, {"Reverse", "", 1}};
    // The last transition has an empty source state, so it applies whichever state is current;
    // here it leaves Ride.
    a->transitions = {{"Idle", "Ride", {{"speed", ConditionMode::Greater, 1}}, false, 1},
                      {"Ride", "Idle", {{"speed", ConditionMode::Less, 1}}, false, 1},
                      {"", "Reverse", {{"gear", ConditionMode::Equals, -1}}, false, 1}};
    // Greater is strict: a speed of exactly 1 does not pass the threshold of 1.
    a->setFloat("speed", 1.0f);
    frames(1);
    EXPECT_EQ(a->currentState(), "Idle");
    a->setFloat("speed", 20.0f);
    frames(1);
    EXPECT_EQ(a->currentState(), "Ride");
    a->setInteger("gear", -1);
    frames(1);
    EXPECT_EQ(a->currentState(), "Reverse");
    frames(3);
    EXPECT_EQ(a->currentState(), "Reverse");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
    adopt(meterPanel());
    auto a = animatorAt("/MeterPanel");
    a->setEnabled(false);
    a->setTrigger("popDown");
    // A disabled animator neither tests transitions nor uses up the trigger, which is still there
    // for the first frame after enabling.
    frames(3);
    EXPECT_EQ(a->currentState(), "Shown");
    EXPECT_TRUE(a->isTriggerSet("popDown"));
    a->setEnabled(true);
    frames(1);
    EXPECT_EQ(a->currentState(), "Leaving");
}

TEST_F(AnimatorTest, NamesThatLeadNowhereAreReported) {
    LogCapture log;
    adopt(json::parse(R"({"objects": [{"name": "Broken", "components": [{"type": "Animator", "fields": {
        "states": [{"name": "A", "clip": "nothing"}],
        "transitions": [{"from": "A", "to": "Nowhere"}]}}]}]})"));
    // Both faults are logged before a frame has run. The animator still starts in A, and the
    // transition to the unknown state is not taken even though it has no conditions.
    EXPECT_TRUE(log.contains(LogLevel::Error, "clip \"nothing\""));
    EXPECT_TRUE(log.contains(LogLevel::Error, "unknown state \"Nowhere\""));
    frames(2);
    EXPECT_EQ(animatorAt("/Broken")->currentState(), "A");
}
