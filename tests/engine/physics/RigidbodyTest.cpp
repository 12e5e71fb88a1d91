#include "PhysicsFixture.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

using namespace engine;

namespace {

// Degrees away from 0 of an Euler angle read in [0, 360).
float offZero(float degrees) { return std::min(degrees, 360.0f - degrees); }

}  // namespace

TEST_F(PhysicsTest, FrozenRollStaysZeroWhileTheBodyTurns) {
    ground();
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "roll frozen" : "roll free");
        // A tall, narrow body like a bike standing on its wheels, shoved sideways at the top while
        // it is spun about the vertical.
        auto bike = box("Bike", {frozen ? 0.0f : 20.0f, 0.5f, 0}, {0.3f, 1, 1.6f}, 200);
        auto body = bike->getComponent<Rigidbody>();
        if (frozen) body->constraints = RigidbodyConstraints::FreezeRotationZ;
        float turned = 0;
        float worstRoll = 0;
        for (int i = 0; i < 60; ++i) {
            body->addTorque({0, 1500, 0});
            body->addForceAtPosition(bike->transform().right() * 800.0f, bike->transform().transformPoint({0, 0.5f, 0}));
            const float yaw = bike->transform().eulerAngles().y;
            steps(1);
            turned += offZero(std::fmod(bike->transform().eulerAngles().y - yaw + 360.0f, 360.0f));
            worstRoll = std::max(worstRoll, offZero(bike->transform().eulerAngles().z));
        }
        EXPECT_GT(turned, 30.0f);
        if (frozen) EXPECT_LT(worstRoll, 0.01f);
        else EXPECT_GT(worstRoll, 5.0f) << "without the freeze the shove tips it";
    }
}

TEST_F(PhysicsTest, FrozenRollStaysZeroWhilePitchedBodyTurns) {
    // Nose up 25 degrees in the air, spun about the vertical: turning about the world's up while
    // pitched is also a turn about the body's forward, which must not become roll.
    auto bike = box("Bike", {0, 10, 0}, {0.3f, 1, 1.6f}, 200);
    bike->transform().setRotation(Rotation::euler(-25, 0, 0));
    auto body = bike->getComponent<Rigidbody>();
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeRotationZ;
    body->setAngularVelocity({0, 3, 0});
    float worstRoll = 0;
    for (int i = 0; i < 50; ++i) {
        steps(1);
        worstRoll = std::max(worstRoll, offZero(bike->transform().eulerAngles().z));
    }
    EXPECT_LT(worstRoll, 0.01f);
    EXPECT_NEAR(offZero(bike->transform().eulerAngles().x), 25, 0.5f);
    EXPECT_GT(offZero(bike->transform().eulerAngles().y), 30.0f);
}

TEST_F(PhysicsTest, MovingTheCentreOfMassChangesHowABodyTips) {
    ground();
    struct Case {
        const char* what;
        glm::vec3 centre;
        bool staysUp;
    };
    float x = 0;
    for (const Case& c : {Case{"centre in the middle", {0, 0, 0}, false}, Case{"centre low", {0, -0.9f, 0}, true}}) {
        SCOPED_TRACE(c.what);
        // A post 0.5 wide and 2 tall leaning 18 degrees: past its tipping angle with the centre in
        // the middle, well inside it with the centre near its foot.
        auto post = box("Post", {x, 1.0f, 0}, {0.5f, 2, 0.5f}, 10);
        x += 10;
        post->transform().setRotation(Rotation::euler(0, 0, 18));
        post->transform().setPosition(post->transform().position() + glm::vec3(0, 0.1f, 0));
        steps(1);
        post->getComponent<Rigidbody>()->setCenterOfMass(c.centre);
        EXPECT_EQ(post->getComponent<Rigidbody>()->centerOfMass(), c.centre);
        steps(200);
        const float tilt = glm::degrees(std::acos(std::clamp(post->transform().up().y, -1.0f, 1.0f)));
        if (c.staysUp) EXPECT_LT(tilt, 3.0f);
        else EXPECT_GT(tilt, 60.0f);
    }
}

TEST_F(PhysicsTest, ForceModesChangeTheVelocityAsNamed) {
    struct Case {
        ForceMode mode;
        float linear;   // m/s gained from a push of 4 on a 2 kg body over one step
        float angular;  // rad/s gained from a twist of 4
    };
    float x = 0;
    for (const Case& c : {Case{ForceMode::Force, 0.04f, 0}, Case{ForceMode::Acceleration, 0.08f, 0.08f},
                          Case{ForceMode::Impulse, 2, 0}, Case{ForceMode::VelocityChange, 4, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto ball = box("Ball", {x, 50, 0}, {1, 1, 1}, 2);
        x += 5;
        auto body = ball->getComponent<Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0;
        body->addForce({4, 0, 0}, c.mode);
        if (c.angular > 0) body->addTorque({0, 4, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(body->velocity().x, c.linear, 1e-4f);
        EXPECT_NEAR(body->angularVelocity().y, c.angular, 1e-4f);
    }
}

TEST_F(PhysicsTest, SpinIsCutBackToTheBodysMostAngularVelocity) {
    struct Case {
        float most;
        float expected;  // rad/s after spinning a free body up to 30
    };
    float x = 0;
    for (const Case& c : {Case{7, 7}, Case{50, 30}, Case{0, 0}}) {
        SCOPED_TRACE(c.most);
        auto top = box("Top", {x, 50, 0}, {1, 1, 1}, 2);
        x += 5;
        auto body = top->getComponent<Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0;
        body->maxAngularVelocity = c.most;
        body->setAngularVelocity({0, 30, 0});
        steps(1);
        EXPECT_NEAR(glm::length(body->angularVelocity()), c.expected, 1e-3f);
        body->addTorque({0, 4000, 0}, ForceMode::VelocityChange);
        steps(1);
        EXPECT_LE(glm::length(body->angularVelocity()), std::max(c.most, 0.0f) + 1e-3f);
    }
    EXPECT_EQ(Rigidbody{}.maxAngularVelocity, 7.0f);
}

TEST_F(PhysicsTest, KinematicBodiesPushAndTheSceneMatrixKeepsLayersApart) {
    ASSERT_TRUE(engine_->loadSceneNow(KICKSTAND_TEST_DATA "/LayersScene.json"));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 8));
    auto pusher = GameObject::find("/Pusher");
    for (int i = 0; i < 100; ++i) {
        pusher->transform().setPosition({-3.0f + 0.04f * static_cast<float>(i), 0.5f, 0});
        steps(1);
    }
    EXPECT_LT(GameObject::find("/Ghost")->transform().position().y, -2.0f) << "layer 8 falls through layer 9";
    const glm::vec3 crate = GameObject::find("/Crate")->transform().position();
    EXPECT_NEAR(crate.y, 0.5f, 0.05f);
    EXPECT_GT(crate.x, 1.0f) << "pushed ahead of the pusher, now at x = 1";

    ASSERT_TRUE(engine_->loadSceneNow(KICKSTAND_ASSETS_DIR "/scenes/tests/PhysicsTrack.json"));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(9, 8)) << "each scene starts with every layer colliding";
}
