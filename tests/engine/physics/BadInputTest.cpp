#include "PhysicsFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace {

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
    float x = 0;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto crate = box("Crate", {x, 3, 0}, {1, 1, 1}, 10);
        x += 5;
        c.spoil(*crate);
        steps(50);
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        const auto lines = log.lines();
        ASSERT_FALSE(lines.empty());
        const std::string& line = lines.front().text;
        EXPECT_EQ(line.rfind("/Crate [", 0), 0u) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
        EXPECT_FLOAT_EQ(crate->transform().position().y, 3) << "held where it was";
    }
}

TEST_F(PhysicsTest, BadStaticCollidersAreLeftOutAndGoodOnesStay) {
    LogCapture log;
    auto road = GameObject::create("Road");
    auto mesh = road->addComponent<MeshCollider>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}};
    mesh->triangles = {0, 1, 7};
    auto wheelless = GameObject::create("Cart");
    wheelless->addComponent<Rigidbody>()->isKinematic = true;
    wheelless->addComponent<WheelCollider>()->radius = 0;
    auto post = box("Post", {0, 0, 3}, {1, 1, 1});
    steps(10);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/Road [MeshCollider] has triangle index 7 but 3 vertices"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "/Cart [WheelCollider] needs a radius and a mass above 0"));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10)) << "the broken road is not there";
    EXPECT_TRUE(Physics::raycast({0, 5, 3}, {0, -1, 0}, 10));

    // The lists are read when the shape is built: mending them takes a new start.
    mesh->triangles = {0, 1, 2};
    mesh->setEnabled(false);
    mesh->setEnabled(true);
    steps(1);
    EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10)) << "mended, it is built";
}
