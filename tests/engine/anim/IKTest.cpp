/*
 * Exercises the limb solving of Animator on a two-bone arm built in code and on a leg loaded from
 * JSON. For the arm, a test changes the fields of a HandPinner, steps frames, and the pinner's
 * onAnimatorIK hands goal and weights to the Animator, which then poses the bones. The checks read
 * world positions and rotations after the frame, so a goal set without a following frames() call
 * has no visible effect yet.
 */
#include "AnimFixture.h"

#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"

#include <glm/geometric.hpp>

using namespace engine;

namespace {

// Pins the right hand where the test says, the way the rider's bike animation does.
class HandPinner : public Behaviour {
public:
    glm::vec3 goal{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float positionWeight = 1.0f;
    float rotationWeight = 0.0f;
    int passes = 0;
    int lastLayer = -1;

    void onAnimatorIK(int layer) override {
        // The goal, rotation and both weights are written again on every pass, so a field changed
        // between frames takes effect in the next one. The two counters let a test see how often
        // and for which layer the pass ran.
        ++passes;
        lastLayer = layer;
        auto a = getComponent<Animator>();
        a->setIKPosition(AvatarIKGoal::RightHand, goal);
        a->setIKRotation(AvatarIKGoal::RightHand, rotation);
        a->setIKPositionWeight(AvatarIKGoal::RightHand, positionWeight);
        a->setIKRotationWeight(AvatarIKGoal::RightHand, rotationWeight);
    }
};

}  // namespace

// A rider with a right arm: upper arm at the shoulder, forearm and hand 0.3 m apart each.
class IKTest : public AnimTest {
protected:
    // The rider exists before this body runs because its member initialiser comes first, so it can
    // serve as the parent. The 20 degree turn of the forearm gives the resting arm a bent elbow,
    // while the upper arm keeps its identity rotation, which the missing bone test relies on.
    IKTest() {
        upper = GameObject::create("UpperArm", &rider->transform());
        upper->transform().setLocalPosition({0.2f, 1.4f, 0.0f});
        lower = GameObject::create("Forearm", &upper->transform());
        lower->transform().setLocalPosition({0.3f, 0.0f, 0.0f});
        lower->transform().setLocalEulerAngles({0, -20, 0});
        hand = GameObject::create("Hand", &lower->transform());
        hand->transform().setLocalPosition({0.3f, 0.0f, 0.0f});
        animator = rider->addComponent<Animator>();
        animator->limbs = {{AvatarIKGoal::RightHand, upper->transformRef(), lower->transformRef(), hand->transformRef()}};
        pinner = rider->addComponent<HandPinner>();
    }

    glm::vec3 handAt() const { return hand->transform().position(); }

    Ref<GameObject> rider = GameObject::create("Rider");
    Ref<GameObject> upper, lower, hand;
    Ref<Animator> animator;
    Ref<HandPinner> pinner;
};

struct GoalCase {
    const char* where;
    glm::vec3 goal;
};

void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.where; }

class IKGoals : public IKTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(IKGoals, TheHandReachesAReachableGoal) {
    const glm::vec3 shoulder = upper->transform().position();
    pinner->goal = GetParam().goal;
    frames(1);
    EXPECT_LT(glm::distance(handAt(), pinner->goal), 0.01f);
    // Reaching the goal must come from turning the joints alone: the shoulder stays put and both
    // bones keep their 0.3 m length, so a solver that moved or stretched a bone would fail here.
    EXPECT_LT(glm::distance(upper->transform().position(), shoulder), 1e-5f);
    EXPECT_NEAR(glm::distance(lower->transform().position(), shoulder), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::distance(handAt(), lower->transform().position()), 0.3f, 1e-4f);
    // Solving again from an already solved pose must not let the hand drift away from a goal that
    // stands still.
    frames(30);
    EXPECT_LT(glm::distance(handAt(), pinner->goal), 0.01f);
}

// The arm reaches 0.3 + 0.3 = 0.6 m from the shoulder at (0.2, 1.4, 0), and a new goal has to stay
// inside that. "out and down" is about 0.49 m away, "close behind" about 0.32 m.
INSTANTIATE_TEST_SUITE_P(Reachable, IKGoals,
                         ::testing::Values(GoalCase{"out and down", {0.6f, 1.2f, 0.2f}},
                                           GoalCase{"up and forward", {0.3f, 1.6f, 0.35f}},
                                           GoalCase{"close behind", {0.45f, 1.4f, -0.2f}},
                                           GoalCase{"across the body", {-0.1f, 1.3f, 0.3f}},
                                           GoalCase{"straight down", {0.2f, 1.0f, 0.05f}}));

TEST_F(IKTest, ThePassRunsOncePerFrameOnLayerZero) {
    frames(3);
    EXPECT_EQ(pinner->passes, 3);
    EXPECT_EQ(pinner->lastLayer, 0);
}

TEST_F(IKTest, AStraightArmBendsToo) {
    lower->transform().setLocalEulerAngles({0, 0, 0});
    // This goal is about 0.32 m from the shoulder, so the elbow has to fold although the straight
    // pose gives no bend direction to follow.
    pinner->goal = {0.5f, 1.5f, 0.0f};
    frames(1);
    EXPECT_LT(glm::distance(handAt(), pinner->goal), 0.01f);
}

TEST_F(IKTest, AGoalOutOfReachStretchesTheArmTowardsIt) {
    const glm::vec3 shoulder = upper->transform().position();
    pinner->goal = shoulder + glm::vec3(0, 0, 2);
    frames(1);
    // The goal lies 2 m ahead but the hand stops at full reach, 0.6 m along the same direction.
    EXPECT_LT(glm::distance(handAt(), shoulder + glm::vec3(0, 0, 0.6f)), 0.01f);
}

TEST_F(IKTest, HalfWeightGoesHalfWayAndZeroWeightGivesTheArmBack) {
    const glm::vec3 rest = handAt();
    pinner->goal = rest + glm::vec3(-0.1f, 0.0f, 0.2f);
    pinner->positionWeight = 0.5f;
    // Several frames show that the blend starts from the unsolved pose each time. Were it to build
    // on the previous result, five halvings would bring the hand about 97% of the way instead of
    // 50%.
    frames(5);
    EXPECT_LT(glm::distance(handAt(), rest + glm::vec3(-0.05f, 0.0f, 0.1f)), 0.01f);
    pinner->positionWeight = 0.0f;
    frames(1);
    EXPECT_LT(glm::distance(handAt(), rest), 1e-4f);
}

TEST_F(IKTest, ARotationGoalTurnsTheHand) {
    pinner->goal = {0.5f, 1.2f, 0.2f};
    pinner->rotation = Rotation::euler(30, 60, 0);
    pinner->rotationWeight = 1.0f;
    frames(1);
    // The goal rotation is compared in world space, so the hand must cancel whatever turn it
    // inherits from the solved arm. Turning it about its own pivot leaves the reached position
    // intact.
    EXPECT_TRUE(Rotation::approximatelyEqual(hand->transform().rotation(), pinner->rotation));
    EXPECT_LT(glm::distance(handAt(), pinner->goal), 0.01f);
}

TEST_F(IKTest, GoalsKeepTheirValuesBetweenPasses) {
    pinner->goal = {0.5f, 1.2f, 0.2f};
    frames(1);
    // With the pinner disabled nothing writes the goal any more, so the weight of 1 and the held
    // hand come from what the Animator has stored.
    pinner->setEnabled(false);
    frames(3);
    EXPECT_EQ(animator->getIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_LT(glm::distance(handAt(), pinner->goal), 0.01f);
}

TEST_F(IKTest, ALimbWithAMissingBoneIsLeftAlone) {
    pinner->goal = {0.5f, 1.2f, 0.2f};
    Object::destroy(lower);
    frames(2);
    EXPECT_FALSE(animator->limbs[0].lower);
    // The fixture never turns the upper arm, so an identity rotation here means the solver did not
    // touch the part of the chain that is left.
    EXPECT_TRUE(Rotation::approximatelyEqual(upper->transform().localRotation(), Rotation::identity()));
}

TEST_F(AnimTest, LimbChainsComeFromContent) {
    adopt(nlohmann::json::parse(R"({"objects": [{
        "name": "Driver",
        "children": [{"name": "Thigh", "transform": {"position": [0.1, 0.9, 0]},
                      "children": [{"name": "Shin", "transform": {"position": [0, -0.45, 0.05]},
                                    "children": [{"name": "Foot", "transform": {"position": [0, -0.45, 0]}}]}]}],
        "components": [{"type": "Animator", "fields": {"limbs": [{"goal": "LeftFoot",
            "upper": {"ref": "/Driver/Thigh"}, "lower": {"ref": "/Driver/Thigh/Shin"},
            "end": {"ref": "/Driver/Thigh/Shin/Foot", "component": "Transform"}}]}}]}]})"));
    // The upper and lower refs name a bare object and the end ref names its Transform; both forms
    // must resolve for the leg to move. No IK callback is involved, as the goal is set from
    // outside and kept until the next pass. The pedal is about 0.69 m from the thigh, within the
    // leg's reach of about 0.90 m.
    auto animator = GameObject::find("/Driver")->getComponent<Animator>();
    const glm::vec3 pedal(0.1f, 0.3f, 0.35f);
    animator->setIKPosition(AvatarIKGoal::LeftFoot, pedal);
    animator->setIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
    frames(1);
    EXPECT_LT(glm::distance(GameObject::find("/Driver/Thigh/Shin/Foot")->transform().position(), pedal), 0.01f);
}
