/*
 * Moves bodies in and out of trigger boxes step by step and checks the enter, stay and exit events
 * that probes log on both sides. The fixture sets up a static trigger zone and a kinematic visitor
 * that starts well outside it; tests move that visitor or add boxes of their own, step the engine,
 * then read the logs. Entries carry the name of the object holding the collider, so the visitor
 * shows up as "Shell".
 */
#include "PhysicsFixture.h"

#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Turns off whatever enters its trigger.
class Bouncer : public Behaviour {
public:
    // Switches off the collider's own object, here the child Shell, while the contact is still
    // being reported.
    void onTriggerEnter(Collider& other) override { other.gameObject().setActive(false); }
};

class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() {
        zone = box("Zone", {0, 1, 0}, {2, 2, 2});
        zone->getComponent<BoxCollider>()->isTrigger = true;
        zoneProbe = zone->addComponent<ContactProbe>();
        // A kinematic visitor whose collider sits on a child: its body's object hears the contacts.
        visitor = GameObject::create("Visitor");
        visitor->transform().setPosition({-5, 1, 0});
        auto body = visitor->addComponent<Rigidbody>();
        body->isKinematic = true;
        visitorProbe = visitor->addComponent<ContactProbe>();
        auto shell = GameObject::create("Shell", &visitor->transform());
        shell->addComponent<SphereCollider>()->radius = 0.4f;
    }

    // One step per move, so each position inside the zone yields one event per probe.
    void moveVisitorTo(float x) {
        visitor->transform().setPosition({x, 1, 0});
        steps(1);
    }

    Ref<GameObject> zone;
    Ref<GameObject> visitor;
    Ref<ContactProbe> zoneProbe;
    Ref<ContactProbe> visitorProbe;
};

}  // namespace

TEST_F(TriggerTest, EnterOnceStayWhileInsideExitOnceWhenLeaving) {
    // 0.25 is exact in binary, so x lands on 5 without drift and the sphere ends clear of the far
    // side.
    for (float x = -5; x <= 5; x += 0.25f) moveVisitorTo(x);
    steps(5);
    for (const auto& [probe, other] : {std::pair{zoneProbe, "Shell"}, std::pair{visitorProbe, "Zone"}}) {
        const auto& ev = probe->events;
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev.front(), std::string("triggerEnter ") + other);
        EXPECT_EQ(ev.back(), std::string("triggerExit ") + other);
        EXPECT_EQ(probe->count(std::string("triggerEnter ") + other), 1);
        EXPECT_EQ(probe->count(std::string("triggerExit ") + other), 1);
        // Inside for x in about [-1.4, 1.4]: 11 positions, the first of them the enter.
        EXPECT_NEAR(probe->count(std::string("triggerStay ") + other), 10, 1);
        // Stays plus one enter and one exit make up the whole log, so no other event slipped in.
        EXPECT_EQ(static_cast<int>(ev.size()), probe->count(std::string("triggerStay ") + other) + 2);
    }
}

TEST_F(TriggerTest, ExitOnceWhenTheOtherIsDestroyedOrDeactivated) {
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        // The zone's probe outlives both passes; without this the second would count the first
        // one's events too.
        zoneProbe->events.clear();
        auto guest = box("Guest", {0, 1, 0.5f}, {0.5f, 0.5f, 0.5f});
        // The zone has no body, so the guest needs one for the pair to report; kinematic keeps it
        // from falling out.
        guest->addComponent<Rigidbody>()->isKinematic = true;
        steps(3);
        if (destroy) Object::destroy(guest);
        else guest->setActive(false);
        steps(3);
        EXPECT_EQ(zoneProbe->count("triggerEnter Guest"), 1);
        EXPECT_EQ(zoneProbe->count("triggerExit Guest"), 1);
        EXPECT_EQ(zoneProbe->events.back(), "triggerExit Guest");
        // The reference tests false once its object is destroyed, so this removes just the
        // deactivated guest before the next pass.
        if (guest) Object::destroy(guest);
        steps(1);
    }
}

// A mission volume destroys itself once used, while the rider is still inside it; its root lives on.
TEST_F(TriggerTest, AChildTriggerDestroyedWhileTouchedSendsItsExitAndNothingElse) {
    auto content = GameObject::create("Content");
    auto volume = box("Volume", {20, 1, 0}, {2, 2, 2});
    volume->transform().setParent(&content->transform(), true);
    volume->getComponent<BoxCollider>()->isTrigger = true;
    // Jumps from -5 to 20 in one move, with no step taken inside the fixture's zone on the way.
    moveVisitorTo(20);
    steps(2);
    Object::destroy(volume);
    steps(3);
    EXPECT_FALSE(volume);
    EXPECT_EQ(visitorProbe->count("triggerEnter Volume"), 1);
    EXPECT_EQ(visitorProbe->count("triggerExit Volume"), 1);
    EXPECT_EQ(visitorProbe->events.back(), "triggerExit Volume");
}

TEST_F(TriggerTest, CallbacksMayDeactivateTheOtherSide) {
    zone->addComponent<Bouncer>();
    // First touch is at x = -1, as -1.5 is beyond the 1.4 reach; the later moves carry a
    // switched-off Shell, which must add no stay.
    for (float x = -3; x <= 0; x += 0.5f) moveVisitorTo(x);
    EXPECT_FALSE(visitor->transform().child(0)->gameObject().activeSelf());
    EXPECT_EQ(zoneProbe->count("triggerEnter Shell"), 1);
    EXPECT_EQ(zoneProbe->count("triggerExit Shell"), 1);
    EXPECT_EQ(zoneProbe->count("triggerStay Shell"), 0);
}

TEST_F(TriggerTest, PairsWithoutARigidBodyNeverReport) {
    struct Case {
        const char* what;
        bool firstTrigger;
        bool secondTrigger;
    };
    for (const Case c : {Case{"static solid in a static trigger", true, false}, Case{"two static triggers", true, true},
                         Case{"two static solids", false, false}}) {
        SCOPED_TRACE(c.what);
        auto a = box("A", {10, 1, 0}, {2, 2, 2});
        // B spans 10 to 11 in x, inside A's 9 to 11, so the pair overlaps from the start.
        auto b = box("B", {10.5f, 1, 0}, {1, 1, 1});
        a->getComponent<BoxCollider>()->isTrigger = c.firstTrigger;
        b->getComponent<BoxCollider>()->isTrigger = c.secondTrigger;
        auto pa = a->addComponent<ContactProbe>();
        auto pb = b->addComponent<ContactProbe>();
        steps(5);
        // Still overlapping after the move: shifting a collider that has no body must not raise
        // events either.
        b->transform().setPosition({10.2f, 1.1f, 0});
        steps(5);
        EXPECT_TRUE(pa->events.empty());
        EXPECT_TRUE(pb->events.empty());
        // Every case builds at the same spot, so leftovers would overlap the next pair.
        Object::destroy(a);
        Object::destroy(b);
        steps(1);
    }
}
