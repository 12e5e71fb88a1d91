// A component that throws in any of its callbacks is logged with its object's path and the
// callback, and the frame goes on: the other components keep running, frame after frame.
#include "Fixture.h"

#include "engine/content/Reflect.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Routine.h"

#include <stdexcept>

using namespace engine;
using probe::journal;
using probe::Recorder;

namespace {

// Throws in the callback named by `failIn`, every time it is called.
class Thrower : public Behaviour {
public:
    // Has to be set before the object becomes active, because awake and onEnable read it then.
    std::string failIn;
    EventList onPress;

    void awake() override { failIf("awake"); }
    void onEnable() override { failIf("onEnable"); }
    void start() override {
        failIf("start");
        // The routine throws after its wait, so the failure comes from a later frame and not from
        // start().
        if (failIn == "a routine") startRoutine(failingLater());
        // Due 0.05 s later, so the frames run by the test must cover that much time for Explode to
        // be called.
        if (failIn == "Explode") invoke("Explode", 0.05f);
    }
    void fixedUpdate() override { failIf("fixedUpdate"); }
    void update() override { failIf("update"); }
    void lateUpdate() override { failIf("lateUpdate"); }
    void onDisable() override { failIf("onDisable"); }
    void onDestroy() override { failIf("onDestroy"); }
    void Explode() { throw std::runtime_error("thrown by Explode"); }

    // Explode is described so that the invoke, message and event cases can find it by its name.
    BOOST_DESCRIBE_CLASS(Thrower, (Behaviour), (failIn, onPress, Explode), (), ())

private:
    void failIf(const std::string& callback) const {
        if (failIn == callback) throw std::runtime_error("thrown by " + callback);
    }
    Routine failingLater() {
        co_await WaitForNextFrame{};
        throw std::runtime_error("thrown by a routine");
    }
};

int updatesOf(const std::string& label) {
    int n = 0;
    // The comparison adds 1 or 0, so n counts the journal entries that match, such as
    // "bystander.update".
    for (const auto& entry : journal()) n += entry == label + ".update";
    return n;
}

}  // namespace

TEST_F(EngineTest, AThrowingCallbackIsLoggedWithItsObjectAndTheFrameGoesOn) {
    auto& registry = TypeRegistry::instance();
    KS_REGISTER(registry, Thrower);
    struct Case {
        // How the failure is provoked. It doubles as failIn; "message" and "event" match no
        // callback there, so the component stays quiet until the test calls Explode itself.
        std::string callback;
        std::string logged;  // what the log names as the failing callback
    };
    const std::vector<Case> cases = {
        {"awake", "awake"},         {"onEnable", "onEnable"},     {"start", "start"},
        {"fixedUpdate", "fixedUpdate"}, {"update", "update"},     {"lateUpdate", "lateUpdate"},
        {"onDisable", "onDisable"}, {"onDestroy", "onDestroy"},   {"a routine", "a routine"},
        {"Explode", "Explode"},     {"message", "Explode"},       {"event", "Explode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callback);
        // The journal is shared by all cases, and the count of updates at the end must cover this
        // one alone.
        journal().clear();
        LogCapture log;
        auto bystander = GameObject::create("Bystander");
        bystander->addComponent<Recorder>()->label = "bystander";
        auto holder = GameObject::create("Holder");
        auto go = GameObject::create("Failing", &holder->transform());
        // Inactive while the component is added, so that awake and onEnable run at
        // setActive(true), after failIn is known.
        go->setActive(false);
        auto thrower = go->addComponent<Thrower>();
        thrower->failIn = c.callback;
        go->setActive(true);
        // Gives start, the updates, the routine and the delayed call their chance to fail; the
        // second three frames show that the engine goes on afterwards.
        frames(3);
        if (c.callback == "message") go->sendMessage("Explode");
        if (c.callback == "event") {
            thrower->onPress.entries.push_back({go, "Thrower", "Explode", {}});
            thrower->onPress.invoke();
        }
        if (c.callback == "onDisable") go->setActive(false);
        // Destroys the parent, so onDestroy reaches the failing component through the tree.
        if (c.callback == "onDestroy") Object::destroy(holder);
        frames(3);
        EXPECT_TRUE(log.contains(LogLevel::Error, "/Holder/Failing")) << "the log names the object";
        EXPECT_TRUE(log.contains(LogLevel::Error, "failed in " + c.logged)) << "the log names the callback";
        EXPECT_TRUE(log.contains("thrown by ")) << "the log keeps the reason";
        // Three frames before and three after the provoked failure; a frame cut short by the
        // exception would leave fewer.
        EXPECT_EQ(updatesOf("bystander"), 6) << "another object updates in every frame";
        Object::destroy(bystander);
        // In the onDestroy case the holder is already gone and the reference tests false.
        if (holder) Object::destroy(holder);
        frames(1);
    }
}
