/*
 * Follows a contact through its life as probes on both objects record it: enter once, stay while
 * touching, exit on parting. One test drops and then teleports a crate, the other destroys a
 * touching child object.
 */
#include "PhysicsFixture.h"

#include <glm/geometric.hpp>

using namespace engine;

TEST_F(PhysicsTest, CollisionEnterOncePerNewContactWithTheOtherTag) {
    auto floor = ground();
    floor->tag = "street";
    auto floorProbe = floor->addComponent<ContactProbe>();
    auto crate = box("Crate", {0, 1.5f, 0}, {1, 1, 1}, 5);
    crate->tag = "Hurdle";
    auto crateProbe = crate->addComponent<ContactProbe>();

    // The crate's underside starts 1 above the ground. Under a gravity of 9.81 it lands after some
    // 23 steps at about 4.4 units per second, which leaves well over 50 steps of resting contact.
    steps(100);
    ASSERT_EQ(crateProbe->count("collisionEnter Ground"), 1) << "a resting box keeps one contact";
    EXPECT_GT(crateProbe->count("collisionStay Ground"), 50);
    // The probe stores collisions on enter only, so the front one is the first landing.
    const Collision& hit = crateProbe->collisions.front();
    EXPECT_EQ(hit.gameObject->tag, "street");
    EXPECT_FALSE(hit.rigidbody) << "the ground is static";
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts.front().normal.y, 0.9f) << "the normal points from the ground to the crate";
    EXPECT_GT(glm::length(hit.relativeVelocity), 3.0f) << "the speed of the impact, not of the resting box";
    ASSERT_EQ(floorProbe->count("collisionEnter Crate"), 1);
    EXPECT_EQ(floorProbe->collisions.front().gameObject->tag, "Hurdle");
    EXPECT_TRUE(floorProbe->collisions.front().rigidbody);

    crate->transform().setPosition({0, 3, 0});
    steps(100);
    EXPECT_EQ(crateProbe->count("collisionExit Ground"), 1);
    EXPECT_EQ(crateProbe->count("collisionEnter Ground"), 2) << "landing again is a new contact";
}

// A collider on a child object leaves with its object while the root lives on: the exit still
// reaches the other side, without the freed object.
TEST_F(PhysicsTest, AChildColliderDestroyedWhileTouchingOwesOneExit) {
    auto floor = ground();
    auto probe = floor->addComponent<ContactProbe>();
    auto shelf = GameObject::create("Shelf");
    auto crate = GameObject::create("Crate", &shelf->transform());
    // The crate starts 0.05 deep in the ground, so contact begins without a fall.
    crate->transform().setPosition({0, 0.45f, 0});
    crate->addComponent<BoxCollider>()->size = {1, 1, 1};
    crate->addComponent<Rigidbody>()->mass = 1;
    steps(10);
    ASSERT_EQ(probe->count("collisionEnter Crate"), 1);
    Object::destroy(crate);
    steps(3);
    // The probe writes "?" when the collision no longer has an object. Either form is accepted,
    // but the two together must make exactly one exit.
    EXPECT_EQ(probe->count("collisionExit Crate") + probe->count("collisionExit ?"), 1);
    EXPECT_TRUE(shelf);
}
