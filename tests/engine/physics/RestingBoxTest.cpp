/*
 * Drops the same tumbling box in two separately built engines, recording its pose after every
 * step, then compares the runs. The final poses show whether it settled on the ground, and the
 * full traces show whether the simulation is repeatable.
 */
#include "PhysicsFixture.h"

using namespace engine;

namespace {

struct Trace {
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
};

// A box dropped from 3 m, tumbling, on the ground; its pose after every step.
Trace dropBox() {
    Engine e;
    e.addModule(std::make_unique<PhysicsModule>());
    auto ground = GameObject::create("Ground");
    // Half the 1 m thickness below zero puts the ground's top face at y = 0, which the height
    // limits in the test rely on.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {50, 1, 50};
    auto crate = GameObject::create("Crate");
    crate->transform().setPosition({0.3f, 3, -0.2f});
    crate->transform().setEulerAngles({20, 35, 10});
    crate->addComponent<BoxCollider>()->size = {1, 0.6f, 0.8f};
    crate->addComponent<Rigidbody>()->mass = 12;
    Trace t;
    for (int i = 0; i < 250; ++i) {
        e.frame(0.02);
        t.positions.push_back(crate->transform().position());
        t.rotations.push_back(crate->transform().rotation());
    }
    return t;
}

}  // namespace

TEST(RestingBox, ComesToRestOnTheGroundTheSameWayEveryRun) {
    const Trace first = dropBox();
    const Trace second = dropBox();
    const glm::vec3 rest = first.positions.back();
    // Index 249 against 224: 25 steps of 0.02 s.
    EXPECT_LT(glm::length(rest - first.positions[first.positions.size() - 26]), 1e-3f) << "still moving in the last half second";
    // Half the box's sides are 0.5, 0.3 and 0.4, so lying on any face puts its centre between 0.3
    // and 0.5.
    EXPECT_GT(rest.y, 0.25f) << "on the ground, not through it";
    EXPECT_LT(rest.y, 0.55f) << "lying on a face, not hovering";
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (std::size_t i = 0; i < first.positions.size(); ++i) {
        // Exact equality, with no tolerance: the first differing step stops the test.
        ASSERT_EQ(first.positions[i], second.positions[i]) << "step " << i;
        ASSERT_EQ(first.rotations[i], second.rotations[i]) << "step " << i;
    }
}
