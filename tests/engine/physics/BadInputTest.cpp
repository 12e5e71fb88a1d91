/*
 * Feeds the physics bad shapes, masses, indices and non-finite numbers, and checks both the logged
 * error and what becomes of the object. Two tests run tables of cases, each of which spoils a
 * crate made by the fixture, steps the engine and then reads the log and the crate's position.
 * When the damage is done matters: shapes and masses are spoiled before the first step builds
 * them, velocities, forces and poses once the body is already simulated.
 */
#include "PhysicsFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace engine;

namespace {

// Shared by the two table-driven tests. The message is only a part of the expected log text; the
// object's path is checked by the test itself.
struct BadCase {
    const char* what;
    // Spoils a fresh dynamic body with a good box collider.
    std::function<void(GameObject&)> spoil;
    const char* message;
};

}  // namespace

TEST_F(PhysicsTest, BadShapesAndMassesAreLoggedOnceAndTheObjectStaysStatic) {
    ground();
    const BadCase cases[] = {
        {"zero box side", [](GameObject& go) { go.getComponent<BoxCollider>()->size = {0, 1, 1}; }, "[BoxCollider] has size (0, 1, 1)"},
        {"negative radius", [](GameObject& go) { go.addComponent<SphereCollider>()->radius = -1; }, "[SphereCollider] has radius -1"},
        {"capsule without height", [](GameObject& go) { go.addComponent<CapsuleCollider>()->height = 0; }, "height 0"},
        {"flattened object", [](GameObject& go) { go.transform().setLocalScale({1, 0, 1}); }, "at scale (1, 0, 1)"},
        {"mesh without a mesh", [](GameObject& go) { go.addComponent<MeshCollider>()->convex = true; }, "[MeshCollider] has no mesh"},
        {"zero mass", [](GameObject& go) { go.getComponent<Rigidbody>()->mass = 0; }, "[Rigidbody] has mass 0"},
        {"negative mass", [](GameObject& go) { go.getComponent<Rigidbody>()->mass = -5; }, "[Rigidbody] has mass -5"},
        {"mass not a number", [](GameObject& go) { go.getComponent<Rigidbody>()->mass = std::nanf(""); }, "[Rigidbody] has mass nan"},
    };
    // Crates are one unit wide and placed 5 apart, so no case touches the crate of another.
    float x = 0;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each pass keeps the error count to this case.
        LogCapture log;
        auto crate = box("Crate", {x, 3, 0}, {1, 1, 1}, 10);
        x += 5;
        // No step has run since the crate was made, so the first one already meets the bad value.
        c.spoil(*crate);
        // Fifty steps make one second. An error repeated at each step would show up as a count far
        // above 1.
        steps(50);
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        const auto lines = log.lines();
        ASSERT_FALSE(lines.empty());
        const std::string& line = lines.front().text;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix: the line must open with the object's path.
        EXPECT_EQ(line.rfind("/Crate [", 0), 0u) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
        // A working crate would have dropped from 3 to rest at 0.5 within this second.
        EXPECT_FLOAT_EQ(crate->transform().position().y, 3) << "held where it was";
    }
}

TEST_F(PhysicsTest, BadStaticCollidersAreLeftOutAndGoodOnesStay) {
    LogCapture log;
    auto road = GameObject::create("Road");
    auto mesh = road->addComponent<MeshCollider>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}};
    // Three vertices allow the indices 0 to 2, so 7 points outside the list.
    mesh->triangles = {0, 1, 7};
    auto wheelless = GameObject::create("Cart");
    wheelless->addComponent<Rigidbody>()->isKinematic = true;
    wheelless->addComponent<WheelCollider>()->radius = 0;
    auto post = box("Post", {0, 0, 3}, {1, 1, 1});
    steps(10);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/Road [MeshCollider] has triangle index 7 but 3 vertices"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "/Cart [WheelCollider] needs a radius and a mass above 0"));
    // One error for each of the two bad colliders, even after ten steps.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    // The ray goes down through the origin, which lies inside the road's triangle and clear of the
    // post, whose near side is at z = 2.5. A miss therefore means that the road was not built,
    // while the next ray shows that the post was.
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10)) << "the broken road is not there";
    EXPECT_TRUE(Physics::raycast({0, 5, 3}, {0, -1, 0}, 10));

    // The lists are read when the shape is built: mending them takes a new start.
    mesh->triangles = {0, 1, 2};
    mesh->setEnabled(false);
    mesh->setEnabled(true);
    steps(1);
    EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10)) << "mended, it is built";
}

// NaN or infinity never reaches Bullet: velocities, forces and teleports that carry one are
// refused with an error naming the object, and the body goes on from where it was.
TEST_F(PhysicsTest, NonFiniteVelocitiesForcesAndPosesAreRefused) {
    ground();
    // The case functions capture these by reference, which is sound because they run before this
    // test returns.
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const BadCase cases[] = {
        {"velocity", [&](GameObject& go) { go.getComponent<Rigidbody>()->setVelocity({nan, 0, 0}); }, "refused a velocity"},
        {"angular velocity", [&](GameObject& go) { go.getComponent<Rigidbody>()->setAngularVelocity({0, inf, 0}); },
         "refused an angular velocity"},
        {"force", [&](GameObject& go) { go.getComponent<Rigidbody>()->addForce({0, -inf, 0}); }, "refused a force"},
        {"force at a point", [&](GameObject& go) { go.getComponent<Rigidbody>()->addForceAtPosition({1, 0, 0}, {nan, 0, 0}); },
         "refused a force position"},
        {"torque", [&](GameObject& go) { go.getComponent<Rigidbody>()->addTorque({nan, nan, nan}, ForceMode::Impulse); },
         "refused a torque"},
        {"teleport", [&](GameObject& go) { go.transform().setPosition({inf, 0, 0}); }, "refused a pose"},
    };
    float x = 0;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto crate = box("Crate", {x, 0.5f, 0}, {1, 1, 1}, 10);
        x += 5;
        // The crate already rests on the ground, whose top is at y = 0. These steps bring its body
        // into the simulation before the bad value arrives, and the capture starts after them so
        // that it holds only what the spoiling causes.
        steps(5);
        LogCapture log;
        c.spoil(*crate);
        steps(5);
        EXPECT_TRUE(log.contains(LogLevel::Error, "/Crate [Rigidbody]: " + std::string(c.message))) << c.message;
        const glm::vec3 p = crate->transform().position();
        // x has already moved on to the next crate's place, so this crate's own is 5 less: the
        // first case compares with 0.
        EXPECT_NEAR(p.x, x - 5, 0.01f);
        EXPECT_NEAR(p.y, 0.5f, 0.05f);
        // One NaN or infinite component makes the length non-finite, so a single check covers the
        // whole vector.
        EXPECT_TRUE(std::isfinite(glm::length(crate->getComponent<Rigidbody>()->velocity())));
    }
}

// A step that leaves a body with infinity (a force too big for a light body) puts it back where it
// was, at rest, and says so.
TEST_F(PhysicsTest, ABodyTheStepBlowsUpGoesBackToWhereItWas) {
    ground();
    auto feather = box("Feather", {0, 0.5f, 0}, {1, 1, 1}, 0.001f);
    steps(5);
    LogCapture log;
    // The force itself is finite, just under the largest float of about 3.4e38, so it is not
    // refused on entry. Divided by the mass of 0.001 it would be 3e41, which overflows to infinity
    // inside the step.
    feather->getComponent<Rigidbody>()->addForce({3e38f, 0, 0});
    steps(1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/Feather [Rigidbody]: the physics step left it"));
    const glm::vec3 p = feather->transform().position();
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    EXPECT_EQ(feather->getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    // More steps show that the body was really restored: leftover infinity in its state would come
    // out here.
    steps(30);
    EXPECT_NEAR(feather->transform().position().y, 0.5f, 0.05f) << "it goes on resting on the ground";
    EXPECT_TRUE(std::isfinite(feather->transform().position().x));
}
