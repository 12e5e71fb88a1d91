#include "PhysicsFixture.h"

#include "engine/physics/WheelCollider.h"

#include <glm/geometric.hpp>

#include <cmath>

using namespace engine;

namespace {

constexpr float kRadius = 0.3f;
constexpr float kTwoPi = 6.28318531f;

// A motorbike as the game builds one: a 250 kg body with its roll frozen and its centre of mass
// low (the bike's shiftCentre), on two wheel colliders with the game's wheel and suspension
// settings, standing on the flat part of the test track.
class WheelTest : public PhysicsTest {
protected:
    WheelTest() {
        EXPECT_TRUE(engine_->loadSceneNow(KICKSTAND_ASSETS_DIR "/scenes/tests/PhysicsTrack.json"));
        bike = GameObject::create("Bike");
        bike->transform().setPosition({0, 0.9f, 0});
        body = bike->addComponent<Rigidbody>();
        body->mass = 250;
        body->angularDrag = 2.2f;
        body->constraints = RigidbodyConstraints::FreezeRotationZ;
        bike->addComponent<BoxCollider>()->size = {0.4f, 0.6f, 1.4f};
        body->setCenterOfMass({0, -0.6f, 0});
        front = wheel("FrontWheelCollider", 0.7f);
        back = wheel("BackWheelCollider", -0.7f);
        steps(50);
    }

    Ref<WheelCollider> wheel(const char* name, float z) {
        auto go = GameObject::create(name, &bike->transform());
        go->transform().setLocalPosition({0, -0.5f, z});
        auto w = go->addComponent<WheelCollider>();
        w->suspensionDistance = 0.2f;
        w->suspensionSpring.spring = 35000;
        w->suspensionSpring.damper = 4000;
        w->radius = kRadius;
        w->mass = 1000;
        w->forwardFriction = {0.4f, 1, 0.8f, 0.5f, 1};
        w->sidewaysFriction = {0.2f, 1, 0.5f, 0.75f, 1};
        return w;
    }

    float speed() const { return glm::dot(body->velocity(), bike->transform().forward()); }

    void driveTo(float target) {
        back->motorTorque = 600;
        for (int i = 0; i < 1000 && speed() < target; ++i) steps(1);
        back->motorTorque = 0;
    }

    static float groundRpm(float metresPerSecond) { return metresPerSecond / (kTwoPi * kRadius) * 60.0f; }

    Ref<GameObject> bike;
    Ref<Rigidbody> body;
    Ref<WheelCollider> front;
    Ref<WheelCollider> back;
};

}  // namespace

TEST_F(WheelTest, WheelsCarryTheBodyAndReportNoHitInTheAir) {
    WheelHit f, b;
    ASSERT_TRUE(front->getGroundHit(f));
    ASSERT_TRUE(back->getGroundHit(b));
    EXPECT_NEAR(f.force + b.force, 250 * 9.81f, 50) << "the two suspensions hold the body's weight";
    EXPECT_NEAR(f.point.y, 0, 1e-3f);
    EXPECT_EQ(f.collider->gameObject().name, "Ground");
    EXPECT_NEAR(speed(), 0, 0.01f);

    bike->transform().setPosition({0, 6, 0});
    steps(1);
    WheelHit none;
    EXPECT_FALSE(front->isGrounded());
    EXPECT_FALSE(back->isGrounded());
    EXPECT_FALSE(front->getGroundHit(none));
    EXPECT_FALSE(back->getGroundHit(none));
}

// A bike knocked down onto its rear (a bus brushing past it at a junction) used to be left with
// that wheel's cast starting inside the road: it found nothing and the bike sat there for good.
TEST_F(WheelTest, AWheelPushedUnderTheSurfaceStillFindsItAndLiftsTheBodyOut) {
    const float standing = bike->transform().position().y;
    bike->transform().setPosition({0, standing - 0.6f, 0});  // the tops of the travel under the ground
    steps(1);
    EXPECT_TRUE(front->isGrounded());
    EXPECT_TRUE(back->isGrounded());
    steps(150);
    EXPECT_NEAR(bike->transform().position().y, standing, 0.05f);
}

TEST_F(WheelTest, MotorTorqueAcceleratesAndRpmFollowsTheGroundWhenRolling) {
    back->motorTorque = 600;
    steps(150);
    EXPECT_GT(speed(), 3.0f);
    EXPECT_GT(bike->transform().position().z, 3.0f);
    back->motorTorque = 0;
    steps(50);
    const float v = speed();
    ASSERT_GT(v, 3.0f);
    for (const auto& w : {front, back}) EXPECT_NEAR(w->rpm(), groundRpm(v), 0.05f * groundRpm(v)) << w->gameObject().name;
}

TEST_F(WheelTest, BrakeTorqueStopsTheBikeWithoutTurningTheWheelsBack) {
    driveTo(8);
    ASSERT_GE(speed(), 8.0f);
    front->brakeTorque = 8000;
    back->brakeTorque = 8000;
    float lowestRpm = 0;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        lowestRpm = std::min({lowestRpm, front->rpm(), back->rpm()});
    }
    EXPECT_NEAR(speed(), 0, 0.05f);
    EXPECT_GE(lowestRpm, 0.0f);
}

TEST_F(WheelTest, SteerAngleTurnsTheBike) {
    driveTo(5);
    front->steerAngle = 20;
    steps(100);
    const float heading = bike->transform().eulerAngles().y;
    EXPECT_GT(heading, 30.0f) << "a positive steer angle turns to the right";
    EXPECT_LT(heading, 270.0f);
    EXPECT_GT(bike->transform().position().x, 1.0f);
    EXPECT_LT(std::min(bike->transform().eulerAngles().z, 360 - bike->transform().eulerAngles().z), 0.01f);
}

TEST_F(WheelTest, SidewaysSlipIsNearZeroRollingStraightAndHighInAHardTurn) {
    driveTo(10);
    steps(10);
    WheelHit f, b;
    ASSERT_TRUE(front->getGroundHit(f));
    ASSERT_TRUE(back->getGroundHit(b));
    EXPECT_LT(std::abs(f.sidewaysSlip), 0.05f);
    EXPECT_LT(std::abs(b.sidewaysSlip), 0.05f);

    front->steerAngle = 30;
    float most = 0;
    for (int i = 0; i < 25; ++i) {
        steps(1);
        if (front->getGroundHit(f)) most = std::max(most, std::abs(f.sidewaysSlip));
    }
    EXPECT_GT(most, 0.5f);
}

// A brake the tyre can hold passes its torque to the road: the wheels keep rolling with the ground
// and the body slows by the brake's push (torque / radius per wheel). A brake stronger than the
// tyre's grip locks the wheels and the body slides at the curve's sliding value (0.5 g).
TEST_F(WheelTest, ABrakeWithinTheGripRollsAndSlowsByItsTorqueAndOneBeyondItLocksAndSlides) {
    struct Case {
        float brake;
        bool locks;
        float deceleration;
    };
    const float wheelMass = 2 * 0.5f * 2;  // two wheels' inertia seen at the tyre: 0.5 × mass each
    for (const Case c : {Case{200, false, 2 * 200 / kRadius / (250 + wheelMass)}, Case{2000, true, 0.5f * 9.81f}}) {
        SCOPED_TRACE(c.brake);
        bike->transform().setPositionAndRotation({0, 0.9f, 0}, glm::quat(1, 0, 0, 0));
        body->setVelocity({0, 0, 0});
        steps(20);
        for (const auto& w : {front, back}) w->mass = 1000;
        driveTo(8);
        // Light wheels, rolling with the ground before the brake goes on: a brake stronger than
        // the spin it can take in one step must still pass its torque to the road, not lock.
        for (const auto& w : {front, back}) w->mass = 2;
        steps(5);
        front->brakeTorque = c.brake;
        back->brakeTorque = c.brake;
        steps(5);
        const float from = speed();
        steps(25);
        EXPECT_NEAR((from - speed()) / 0.5f, c.deceleration, 0.1f * c.deceleration);
        if (c.locks) {
            EXPECT_NEAR(back->rpm(), 0.0f, 1.0f);
        } else {
            EXPECT_NEAR(back->rpm(), groundRpm(speed()), 0.05f * groundRpm(speed()));
        }
        front->brakeTorque = 0;
        back->brakeTorque = 0;
    }
}
