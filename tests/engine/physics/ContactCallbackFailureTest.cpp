// A contact callback that throws is logged with its object's path and the callback; the step goes
// on, and the other contacts of the same step are still reported.
#include "PhysicsFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/physics/SphereCollider.h"

#include <stdexcept>

using namespace engine;

namespace {

// A probe that can be told to throw in one callback. Each override hands the base class's
// recording to fail, so its event lists stay as complete as those of a plain probe.
class ThrowingProbe : public ContactProbe {
public:
    std::string failIn;

    void onTriggerEnter(Collider& other) override { fail("onTriggerEnter", [&] { ContactProbe::onTriggerEnter(other); }); }
    void onTriggerStay(Collider& other) override { fail("onTriggerStay", [&] { ContactProbe::onTriggerStay(other); }); }
    void onTriggerExit(Collider& other) override { fail("onTriggerExit", [&] { ContactProbe::onTriggerExit(other); }); }
    void onCollisionEnter(const Collision& c) override { fail("onCollisionEnter", [&] { ContactProbe::onCollisionEnter(c); }); }
    void onCollisionStay(const Collision& c) override { fail("onCollisionStay", [&] { ContactProbe::onCollisionStay(c); }); }
    void onCollisionExit(const Collision& c) override { fail("onCollisionExit", [&] { ContactProbe::onCollisionExit(c); }); }

private:
    // Records first and throws afterwards. The event is therefore counted even for the call that
    // fails, which lets the test see whether a contact was delivered again after a throw.
    template <class F>
    void fail(const std::string& callback, F&& record) {
        record();
        if (failIn == callback) throw std::runtime_error("thrown by " + callback);
    }
};

}  // namespace

TEST_F(PhysicsTest, AThrowingContactCallbackIsLoggedAndTheOthersStillHearTheirContacts) {
    for (const std::string callback : {"onTriggerEnter", "onTriggerStay", "onTriggerExit", "onCollisionEnter",
                                       "onCollisionStay", "onCollisionExit"}) {
        SCOPED_TRACE(callback);
        LogCapture log;
        // The callback's name decides the whole scene: zone or block, kinematic or falling
        // visitor, and which event names are counted.
        const bool trigger = callback.find("Trigger") != std::string::npos;
        // A zone (or a block) that throws, and a visitor that only listens: a kinematic ball
        // passing through the zone, or a ball dropped onto the block and taken away again.
        auto zone = box("Zone", {0, 1, 0}, {2, 2, 2});
        zone->getComponent<BoxCollider>()->isTrigger = trigger;
        auto thrower = zone->addComponent<ThrowingProbe>();
        thrower->failIn = callback;
        auto visitor = GameObject::create("Visitor");
        visitor->transform().setPosition(trigger ? glm::vec3{-5, 1, 0} : glm::vec3{0, 3, 0});
        auto body = visitor->addComponent<Rigidbody>();
        body->isKinematic = trigger;
        visitor->addComponent<SphereCollider>()->radius = 0.4f;
        auto listener = visitor->addComponent<ContactProbe>();
        if (trigger) {
            // The zone spans x from -1 to 1 and the ball's radius is 0.4, so they overlap for
            // centres between -1.4 and 1.4. Steps of 0.25 put eleven positions in that range,
            // enough for an enter, several stays and an exit.
            for (float x = -5; x <= 5; x += 0.25f) {
                visitor->transform().setPosition({x, 1, 0});
                steps(1);
            }
        } else {
            // The ball falls 0.6 onto the block's top at y = 2 and then rests there, so stays are
            // reported before the teleport ends the contact.
            steps(60);
            visitor->transform().setPosition({50, 1, 0});
        }
        // Gives the exit time to be reported before the counts are read.
        steps(3);
        EXPECT_TRUE(log.contains(LogLevel::Error, "/Zone")) << "the log names the object";
        EXPECT_TRUE(log.contains(LogLevel::Error, "failed in " + callback)) << "the log names the callback";
        const std::string kind = trigger ? "trigger" : "collision";
        EXPECT_EQ(listener->count(kind + "Enter Zone"), 1) << "the other side still hears the contact begin";
        EXPECT_EQ(listener->count(kind + "Exit Zone"), 1) << "and end";
        EXPECT_EQ(thrower->count(kind + "Exit Visitor"), 1) << "a throw does not repeat the contact";
        // The next pass builds a zone and a visitor with the same names in the same place, so both
        // must be gone first; the step lets the physics take that in.
        Object::destroy(zone);
        Object::destroy(visitor);
        steps(1);
    }
}
