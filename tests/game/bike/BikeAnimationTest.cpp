/*
 * Runs the rider through crashes, re-seating, poses and limb pinning on a loaded track, and reads
 * the results back from the bike, the animator and the rider's transforms. Many tests write the
 * bike's fields and call the rider's update by hand, so that a physics step doesn't overwrite the
 * speed under test. Others let whole frames run, because they need the bike to move or a new
 * collider to be met. Pinning tests first shift the pin points away from the modelled pose, then
 * compare each goal and bone with its point. New obstacles are given a frame before the rider
 * looks for them.
 */
#include "BikeFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/DriverIk.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

using engine::AvatarIKGoal;

class BikeAnimationTest : public BikeTrackTest {
protected:
    // The track has to be loaded before the search, which looks for the rider in the scene. A
    // fatal failure here keeps the test body from running, so the tests use rider_ without
    // checking it again.
    void SetUp() override {
        loadTrack();
        rider_ = engine::GameObject::findObjectOfType<game::BikeAnimation>();
        ASSERT_TRUE(rider_);
    }

    // Puts a wall in the way of the rider's impact ray. The box is 0.2 deep and centred 0.6 ahead,
    // so its near face is 0.5 from the event point. The offset runs along world z, so the wall is
    // ahead just while the bike still faces that way, as it does after loading.
    void wallAhead() {
        auto wall = engine::GameObject::create("Wall");
        wall->transform().setPosition(rider_->eventPoint->position() + glm::vec3(0.0f, 0.0f, 0.6f));
        wall->addComponent<engine::BoxCollider>()->size = {4.0f, 2.0f, 0.2f};
        frames(1);
    }

    // One frame of the rider at a given bike speed, without the physics step recomputing it.
    void riderFrameAt(float speed) {
        bike_->speed = speed;
        rider_->update();
    }

    // The rider hangs under the bike's main body while he rides and has no parent once thrown, so
    // the parent alone tells the two apart.
    bool seated() const { return rider_->player->parent() != nullptr; }

    // Rider frames without the physics step: the bike's fields stay as the test set them, and the
    // animator runs its state graph and IK pass on the prefab's figure.
    void riderSeconds(double s) {
        // Adding a half rounds to the nearest frame, so a product that lands just under a whole
        // number doesn't lose one: 0.15 s gives 9 frames and 4.0 / 60.0 gives 4.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            // The update comes first because it sets the parameters that the animator's step of
            // the same frame then works with.
            rider_->update();
            rider_->animator->evaluate(1.0f / 60.0f);
        }
    }

    // Forward riding at a speed, straight or with the steer the test gives.
    void rideAt(float speed, float steer = 0.0f, bool grounded = true) {
        bike_->speed = speed;
        bike_->steer = steer;
        bike_->grounded = grounded;
        // The gear follows the speed the test asks for: 80 rides in third, 20 or a standstill in
        // first. Gear 0 is left to the tests that reverse.
        bike_->currentGear = speed > 30.0f ? 3 : 1;
        // Cleared on each call, so that a reversing case doesn't leak into the one after it.
        bike_->Backward = false;
    }

    // One limb to compare: the pin is where it should go, the end is the bone that should get
    // there. Both are plain pointers into the rider's figure and stay usable just as long as that
    // figure exists.
    struct Limb {
        AvatarIKGoal goal;
        const char* name;
        engine::Transform* pin;
        engine::Transform* end;
    };

    // The four limbs with the points they are pinned to and the bones that should reach them.
    // The points are moved off the figure's modelled pose first, so only a bending limb reaches one.
    std::vector<Limb> limbsOffTheirPins() {
        const auto& points = rider_->IKPoints;
        // The shifts are about 0.064 and 0.078 long, well over the 0.02 later allowed between bone
        // and pin, so a limb that keeps its modelled pose fails the check.
        const glm::vec3 onTheBar(0.0f, 0.05f, -0.04f), onThePeg(0.03f, 0.04f, 0.06f);
        const struct {
            AvatarIKGoal goal;
            const char* name;
            const engine::Ref<engine::Transform>& point;
            glm::vec3 shift;
        } pins[] = {{AvatarIKGoal::RightHand, "right hand", points.rightHand, onTheBar},
                    {AvatarIKGoal::LeftHand, "left hand", points.leftHand, onTheBar},
                    {AvatarIKGoal::RightFoot, "right foot", points.rightFoot, onThePeg},
                    {AvatarIKGoal::LeftFoot, "left foot", points.leftFoot, onThePeg}};
        std::vector<Limb> out;
        for (const auto& p : pins) {
            // The shift is added to the current position, so a second call in the same test would
            // move the points twice as far.
            p.point->setLocalPosition(p.point->localPosition() + p.shift);
            engine::Transform* end = nullptr;
            // Limbs are matched by goal and not by index, so the order in which the animator lists
            // them doesn't matter.
            for (const auto& limb : rider_->animator->limbs)
                if (limb.goal == p.goal) end = limb.end.get();
            // A fatal assertion can't be used in a function that returns a value. A missing limb
            // is recorded as a failure and left out, which is why the callers assert that they got
            // four.
            if (end) out.push_back({p.goal, p.name, p.point.get(), end});
            else ADD_FAILURE() << "the rider's animator has no limb for the " << p.name;
        }
        return out;
    }

    // Measured between world positions, because the bone and its pin hang under different parents.
    static float apart(const engine::Transform* a, const engine::Transform* b) {
        return glm::distance(a->position(), b->position());
    }

    engine::Ref<game::BikeAnimation> rider_;
};

// Checks both sides of the limit: exactly 60 leaves the rider seated, 60.5 throws him. The wall
// stays in place between the two calls, so the speed is the one thing that changes.
TEST_F(BikeAnimationTest, AnImpactAtSixtyKeepsTheRiderAndAboveThrowsHim) {
    wallAhead();
    riderFrameAt(60.0f);
    EXPECT_TRUE(seated());
    EXPECT_FALSE(bike_->crash);
    riderFrameAt(60.5f);
    EXPECT_FALSE(seated());
    EXPECT_TRUE(bike_->crash);
    // The throw sets the full rest time of 5 seconds, which has to run out before he is seated
    // again.
    EXPECT_FLOAT_EQ(rider_->timer, 5.0f);
    EXPECT_FALSE(rider_->animator->enabled());
    EXPECT_TRUE(bike_->bikeSounds.lowCrash->isPlaying());
    for (auto& collider : rider_->player->gameObject().getComponentsInChildren<engine::Collider>(true)) {
        EXPECT_TRUE(collider->enabled());
    }
    // The body must no longer be kinematic, or physics wouldn't move the thrown rider.
    EXPECT_FALSE(rider_->player->gameObject().getComponent<engine::Rigidbody>()->isKinematic);
}

// A mission placing the bike or the reset key moves the seated rider with it in one step; thrown
// right after, he goes on at the bike's speed instead of the speed of that jump.
TEST_F(BikeAnimationTest, ARiderThrownJustAfterTheBikeIsPutElsewhereGoesOnAtTheBikesSpeed) {
    const glm::vec3 jump(200.0f, 0.0f, 0.0f);
    auto wall = engine::GameObject::create("Wall");
    // The wall waits where the bike will be after the jump. Its centre is 0.8 ahead of the moved
    // event point and its near face 0.7, so the impact comes almost at once.
    wall->transform().setPosition(rider_->eventPoint->position() + jump + glm::vec3(0.0f, 0.0f, 0.8f));
    wall->addComponent<engine::BoxCollider>()->size = {4.0f, 2.0f, 0.2f};
    // The bike's speed reading is 2.7 times its velocity, so a reading of 80 is about 29.6 units
    // per second, above the 60 needed for a throw.
    const float ridden = 80.0f / 2.7f;
    bike_->myRigidbody->setVelocity(bike_->transform().forward() * ridden);
    // A velocity worked out from this step would be huge: 200 units in one frame at 60 frames per
    // second is 12000 units per second. The checks below would catch it on the rider or on the
    // bike.
    bike_->transform().setPosition(bike_->transform().position() + jump);
    ASSERT_TRUE(ride(0.2, [&] { return bike_->crash; }));
    auto body = rider_->player->gameObject().getComponent<engine::Rigidbody>();
    // The margin of 5 leaves room for the impact itself but is far below what the jump would give.
    EXPECT_LT(glm::length(body->velocity()), ridden + 5.0f);
    float fastest = 0.0f;
    ride(0.5, [&] {
        // The callback returns false so that the ride goes on for the full half second while the
        // highest reading is kept. A peak on a single frame would be missed by one check at the
        // end.
        fastest = std::max(fastest, bike_->speed);
        return false;
    });
    EXPECT_LT(fastest, 100.0f);
}

TEST_F(BikeAnimationTest, ImpactsWhileThrownRestartTheRestWithoutASecondCrashSound) {
    wallAhead();
    riderFrameAt(80.0f);
    ASSERT_TRUE(bike_->crash);
    // Silenced by hand, so that a sound found playing later can only have been started by the
    // second impact.
    bike_->bikeSounds.lowCrash->stop();
    // Moved off 5 so that a restart of the rest can be told from a timer that was left alone.
    rider_->timer = 2.0f;
    riderFrameAt(80.0f);
    EXPECT_FLOAT_EQ(rider_->timer, 5.0f);
    EXPECT_FALSE(bike_->bikeSounds.lowCrash->isPlaying());
}

TEST_F(BikeAnimationTest, AfterTheRestTheRiderIsSeatedAgainAndTheBikeUpright) {
    wallAhead();
    riderFrameAt(80.0f);
    ASSERT_FALSE(seated());
    // A hundredth of a second is less than a frame at 60 per second, so the next update uses up
    // the rest.
    rider_->timer = 0.01f;
    // The wall is still ahead. At speed 0 it can't throw the rider again in the update that seats
    // him.
    riderFrameAt(0.0f);
    EXPECT_TRUE(seated());
    EXPECT_EQ(rider_->player->parent(), bike_->bikeSetting.MainBody.get());
    // He must return to the stored seat position exactly, not to wherever he landed relative to
    // the bike.
    EXPECT_EQ(rider_->player->localPosition(), rider_->myPosition);
    EXPECT_FALSE(bike_->crash);
    EXPECT_TRUE(rider_->animator->enabled());
    EXPECT_TRUE(rider_->player->gameObject().getComponent<engine::Rigidbody>()->isKinematic);
    ASSERT_EQ(rider_->animator->limbs.size(), 4u);
    for (const auto& limb : rider_->animator->limbs) {
        // The throw switched the colliders on, so each upper, lower and end bone is checked to
        // have its collider off again. The loop goes over addresses to avoid copying the
        // references.
        for (const auto* bone : {&limb.upper, &limb.lower, &limb.end}) {
            auto collider = (*bone)->gameObject().getComponentInChildren<engine::Collider>(true);
            ASSERT_TRUE(collider) << (*bone)->gameObject().name;
            EXPECT_FALSE(collider->enabled()) << (*bone)->gameObject().name;
        }
    }
}

TEST_F(BikeAnimationTest, ABriefHopKeepsGroundedAndReversingSendsNegativeSpeed) {
    bike_->grounded = false;
    bike_->speed = 5.0f;
    bike_->currentGear = 0;
    bike_->Backward = true;
    rider_->groundedTime = 2.0f;
    riderSeconds(0.15);
    EXPECT_TRUE(rider_->animator->getBool("grounded"));
    EXPECT_NE(rider_->animator->currentState(), "Air");
    EXPECT_FLOAT_EQ(rider_->animator->getFloat("speed"), -5.0f);
    riderSeconds(4.0 / 60.0);
    EXPECT_FALSE(rider_->animator->getBool("grounded"));
    EXPECT_EQ(rider_->animator->currentState(), "Air");
}

TEST_F(BikeAnimationTest, ABikeLeftUpsideDownStandsOnItsWheelsAgainAfterTheRest) {
    wallAhead();
    riderFrameAt(80.0f);
    ASSERT_TRUE(bike_->crash);
    // Without this the bike could meet the wall again during the seconds that follow and start a
    // new rest.
    engine::Object::destroy(engine::GameObject::find("/Wall"));
    // Thrown over: lying on its back with its origin just above the ground.
    const glm::vec3 start = bike_->transform().position();
    bike_->transform().setPosition({start.x, 0.3f, start.z});
    bike_->transform().setRotation(engine::Rotation::euler(0.0f, 30.0f, 180.0f));
    bike_->myRigidbody->setVelocity(glm::vec3(0.0f));
    // Lets the bike come to lie on its back. The throw set 5 seconds of rest, so after one second
    // it must still count as crashed.
    seconds(1.0);
    ASSERT_TRUE(bike_->crash);
    rider_->timer = 0.01f;
    // Whole frames run here, not just the rider's update, so the bike's own physics takes part in
    // getting up.
    ride(0.5, [&] { return !bike_->crash; });
    ASSERT_FALSE(bike_->crash);
    // Time to drop onto the suspension and come to rest before height, roll and wheel contact are
    // judged.
    seconds(2.0);
    EXPECT_GT(bike_->transform().position().y, 0.5f) << "on top of the ground, not through it";
    EXPECT_NEAR(roll(), 0.0f, 5.0f);
    for (const auto& w : bike_->wheels) EXPECT_TRUE(w.collider->isGrounded()) << w.collider->gameObject().name;
    EXPECT_LT(glm::length(bike_->myRigidbody->velocity()), 1.0f) << "standing";
}

TEST_F(BikeAnimationTest, TheRiderTakesEachPoseWithHandsOnTheBarsAndFeetOnThePegs) {
    const auto limbs = limbsOffTheirPins();
    ASSERT_EQ(limbs.size(), 4u);
    struct Case {
        const char* pose;
        float speed;
        float steer;
        bool grounded;
        const char* state;
    };
    // The steer sign picks the side, -1 for left and 1 for right. The airborne case differs from
    // riding in the grounded flag alone, and the standing one in the speed alone.
    for (const Case c : {Case{"riding", 80, 0, true, "Ride"}, Case{"leaning left", 80, -1, true, "LeanLeft"},
                         Case{"leaning right", 80, 1, true, "LeanRight"}, Case{"airborne", 80, 0, false, "Air"},
                         Case{"standing", 0, 0, true, "FootDown"}}) {
        SCOPED_TRACE(c.pose);
        rideAt(c.speed, c.steer, c.grounded);
        // One second lets the state graph finish its change from the pose of the case before.
        riderSeconds(1.0);
        EXPECT_EQ(rider_->animator->currentState(), c.state);
        for (const Limb& l : limbs) {
            EXPECT_EQ(rider_->animator->getIKPositionWeight(l.goal), 1.0f) << l.name;
            EXPECT_EQ(rider_->animator->getIKRotationWeight(l.goal), 1.0f) << l.name;
            // At 30 or below the left foot leaves its peg, which among these cases happens when
            // standing. Its weights were checked above and are still 1: the limb is still driven,
            // just towards another target.
            if (l.goal == AvatarIKGoal::LeftFoot && c.speed <= 30.0f) {
                // Put down: it reaches towards the ground, well below the peg.
                EXPECT_LT(l.end->position().y, l.pin->position().y - 0.15f);
                continue;
            }
            EXPECT_LT(glm::distance(rider_->animator->getIKPosition(l.goal), l.pin->position()), 1e-4f) << l.name;
            // The line above checks the target given to the animator, this one the bone itself. A
            // right target with a limb that doesn't bend towards it passes the first and fails
            // here.
            EXPECT_LT(apart(l.end, l.pin), 0.02f) << l.name;
        }
    }
}

// One after the other, so that a limb left without a target shows where it was pinned before.
TEST_F(BikeAnimationTest, OnlyTheLimbsTheSpeedAllowsArePinnedTheOthersFollowTheAnimation) {
    const auto limbs = limbsOffTheirPins();
    ASSERT_EQ(limbs.size(), 4u);
    struct Case {
        const char* how;
        float speed;
        bool reversing;
        float sent;
        bool pinned[4];  // right hand, left hand, right foot, left foot
    };
    // The order matters: each limb is pinned in the first case, so one let go later would show up
    // at its old target if that weren't replaced. The last case checks that all four are taken up
    // again.
    for (const Case c : {Case{"fast", 80, false, 80, {true, true, true, true}},
                         Case{"below 30", 20, false, 20, {true, true, true, false}},
                         Case{"reversing", 5, true, -5, {false, true, false, false}},
                         Case{"fast again", 80, false, 80, {true, true, true, true}}}) {
        SCOPED_TRACE(c.how);
        rideAt(c.speed);
        // Has to follow rideAt, which clears Backward and selects a forward gear.
        if (c.reversing) {
            bike_->currentGear = 0;
            bike_->Backward = true;
        }
        riderSeconds(0.5);
        EXPECT_FLOAT_EQ(rider_->animator->getFloat("speed"), c.sent);
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            const Limb& l = limbs[i];
            const glm::vec3 goal = rider_->animator->getIKPosition(l.goal);
            // The flags are read by index, so their order must match the pin table in
            // limbsOffTheirPins: right hand, left hand, right foot, left foot.
            if (c.pinned[i]) {
                EXPECT_LT(glm::distance(goal, l.pin->position()), 1e-4f) << l.name;
                EXPECT_LT(apart(l.end, l.pin), 0.02f) << l.name;
            } else {
                EXPECT_LT(glm::distance(goal, l.end->position()), 1e-3f) << l.name << " follows its animated pose";
                // The points were moved by at least 0.064, so a limb in its animated pose stays
                // clear of its pin by more than 0.04. Without this check a limb that is still
                // pinned could pass.
                EXPECT_GT(apart(l.end, l.pin), 0.04f) << l.name;
            }
        }
    }
}

TEST_F(BikeAnimationTest, WithoutIkOnlyTheRightHandIsLetGo) {
    rideAt(80.0f);
    // Runs with pinning on first, so the zero weights below come from a change and not from a
    // start value.
    riderSeconds(0.1);
    rider_->ikActive = false;
    riderSeconds(0.1);
    const auto& a = *rider_->animator;
    EXPECT_EQ(a.getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_EQ(a.getIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
    // These three keep full weight, so switching ikActive off isn't a way to release the whole
    // figure.
    for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        EXPECT_EQ(a.getIKPositionWeight(goal), 1.0f);
        EXPECT_EQ(a.getIKRotationWeight(goal), 1.0f);
    }
}

TEST_F(BikeAnimationTest, ADriverFigurePinsAllFourLimbs) {
    const auto limbs = limbsOffTheirPins();
    ASSERT_EQ(limbs.size(), 4u);
    // Both components write the goals of the same animator. With the rider switched off, the
    // results belong to the driver component.
    rider_->setEnabled(false);
    auto driver = rider_->gameObject().addComponent<game::DriverIk>();
    driver->IKPoints = rider_->IKPoints;
    frames(2);
    // Nothing in the test assigns the driver's animator, so this shows that it found the rider's
    // one by itself.
    ASSERT_EQ(driver->animator.get(), rider_->animator.get());
    for (const Limb& l : limbs) {
        EXPECT_EQ(rider_->animator->getIKPositionWeight(l.goal), 1.0f) << l.name;
        EXPECT_EQ(rider_->animator->getIKRotationWeight(l.goal), 1.0f) << l.name;
        EXPECT_LT(apart(l.end, l.pin), 0.02f) << l.name;
        // The pose tests look at rotation weights alone. Here the bone must also end up turned
        // like its pin.
        EXPECT_TRUE(engine::Rotation::approximatelyEqual(l.end->rotation(), l.pin->rotation())) << l.name;
    }
}

// The longer ray ahead of the rider holds a traffic car it finds upright, and lets it go as soon as
// it finds nothing; other objects, and cars past its reach, are left as they are.
TEST_F(BikeAnimationTest, TheCarRayHoldsATrafficCarUprightWhileItIsAhead) {
    using engine::RigidbodyConstraints;
    // Freezing x and z stops the car from tipping over but leaves it free to turn about the
    // vertical axis.
    const RigidbodyConstraints held = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    const struct {
        const char* what;
        const char* tag;
        float ahead;
        RigidbodyConstraints expected;
    } cases[] = {
        {"a car within reach", "Car", 2.0f, held},
        {"a car at the end of the ray", "Car", 2.9f, held},
        {"a car past its reach", "Car", 3.5f, RigidbodyConstraints::None},
        {"a wall", "Untagged", 2.0f, RigidbodyConstraints::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto car = engine::GameObject::create("Car");
        car->tag = c.tag;
        auto body = car->addComponent<engine::Rigidbody>();
        // Kinematic, so the car stays where it is placed during the frame that follows.
        body->isKinematic = true;
        // The ray hits the car's body panel, a child of the object carrying the rigidbody.
        auto panel = engine::GameObject::create("Panel", &car->transform());
        panel->tag = c.tag;
        panel->addComponent<engine::BoxCollider>()->size = {4.0f, 2.0f, 0.2f};
        // The panel is 0.2 deep, so the extra 0.1 puts its near face at exactly the distance in
        // the table. The cases at 2.9 and 3.5 therefore enclose the end of the ray.
        car->transform().setPosition(rider_->eventPoint->position() + rider_->eventPoint->forward() * (c.ahead + 0.1f));
        frames(1);
        // Set again because the frame just run may have changed it. The speed of 0 in the next
        // call keeps an obstacle from throwing the rider.
        bike_->grounded = true;
        riderFrameAt(0.0f);
        EXPECT_EQ(body->constraints, c.expected);

        // Gone from ahead: the car it held is free again.
        car->transform().setPosition(car->transform().position() + glm::vec3(0.0f, 50.0f, 0.0f));
        frames(1);
        riderFrameAt(0.0f);
        EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
        engine::Object::destroy(car);
        frames(1);
    }
}

// An impact ray that meets a part of the bike itself never throws the rider, whatever the speed.
TEST_F(BikeAnimationTest, AnImpactOnTheBikesOwnColliderKeepsTheRiderSeated) {
    // The bike's own part has to come first, since the wall throws the rider and he would no
    // longer be seated for a second case.
    for (bool ownPart : {true, false}) {
        SCOPED_TRACE(ownPart ? "the bike's own part" : "a wall");
        auto block = engine::GameObject::create("Block", ownPart ? &bike_->transform() : nullptr);
        block->addComponent<engine::BoxCollider>()->size = {4.0f, 2.0f, 0.2f};
        // The world position is set after the parent, so both blocks end up in the same place,
        // with the near face 0.5 ahead. Whether the block belongs to the bike is the one
        // difference between the cases.
        block->transform().setPosition(rider_->eventPoint->position() + rider_->eventPoint->forward() * 0.6f);
        frames(1);
        bike_->grounded = true;
        riderFrameAt(90.0f);
        EXPECT_EQ(seated(), ownPart);
        EXPECT_EQ(bike_->crash, !ownPart);
        EXPECT_EQ(rider_->animator->enabled(), ownPart);
        engine::Object::destroy(block);
    }
}
