/*
 * Follows objects and components from waking to destruction, and checks the lookups, parenting and
 * handles that depend on where they are in that life. Recorder components write their callbacks to
 * the shared journal, which the tests compare whole or filter by suffix. Switching an object on
 * wakes it inside the call, while start and update need a frame and destruction waits for a
 * frame's end. That is why most tests change something, run frames, and then look.
 */
#include "Fixture.h"

#include "engine/content/Reflect.h"
#include "engine/core/LogCapture.h"

#include <functional>

using namespace engine;
using probe::journal;
using probe::Recorder;

namespace {
// Keeps the entries that end in the suffix, in their order: "a.awake" and "b.start" filtered by
// ".start" leave "b.start". The length is tested first because the unsigned subtraction would wrap
// around for an entry shorter than the suffix.
std::vector<std::string> only(const std::vector<std::string>& all, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : all)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
    return out;
}
}  // namespace

TEST_F(EngineTest, SceneLoadWakesEverythingBeforeAnyStartInFileOrder) {
    // B is a child of A and C is a second root, so file order means a parent, then its children,
    // then the next root: a, b, c.
    writeScene(0, {{"objects",
                    {{{"name", "A"},
                      {"components", {{{"type", "Recorder"}, {"fields", {{"label", "a"}}}}}},
                      {"children", {{{"name", "B"}, {"components", {{{"type", "Recorder"}, {"fields", {{"label", "b"}}}}}}}}}},
                     {{"name", "C"}, {"components", {{{"type", "Recorder"}, {"fields", {{"label", "c"}}}}}}}}}});
    engine_->loadScene(0);
    frames(1);
    // Waking and enabling are paired per component, while start and update each go through all
    // three components before the next phase begins.
    std::vector<std::string> expected = {"a.awake", "a.onEnable", "b.awake", "b.onEnable", "c.awake", "c.onEnable",
                                         "a.start", "b.start",  "c.start",  "a.update", "b.update", "c.update"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationAndStartsBeforeItsFirstUpdate) {
    auto go = GameObject::create("Later");
    go->setActive(false);
    auto r = go->addComponent<Recorder>();
    frames(2);
    // Adding a component to an inactive object wakes nothing, and frames do not wake it either.
    EXPECT_TRUE(journal().empty());
    go->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake", "r.onEnable"}));
    frames(1);
    EXPECT_EQ(only(journal(), ".start").size(), 1u);
    EXPECT_EQ(journal().back(), "r.update");
    // No frame runs between these two calls, yet both are recorded: the counts below come to one
    // onDisable and a second onEnable.
    go->setActive(false);
    go->setActive(true);
    frames(1);
    EXPECT_EQ(only(journal(), ".awake").size(), 1u) << "awake runs once";
    EXPECT_EQ(only(journal(), ".start").size(), 1u) << "start runs once";
    EXPECT_EQ(only(journal(), ".onEnable").size(), 2u);
    EXPECT_EQ(only(journal(), ".onDisable").size(), 1u);
}

TEST_F(EngineTest, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
    auto go = GameObject::create("X");
    auto r = go->addComponent<Recorder>();
    // Disabled before its first frame, the component has not started yet, and its start stays owed
    // until it is enabled.
    r->setEnabled(false);
    frames(2);
    EXPECT_TRUE(only(journal(), ".start").empty());
    EXPECT_TRUE(only(journal(), ".update").empty());
    r->setEnabled(true);
    frames(1);
    EXPECT_EQ(only(journal(), ".start").size(), 1u);
    EXPECT_EQ(only(journal(), ".update").size(), 1u);
}

// The frame keeps only started components in its call lists; one that starts late, or stops and
// goes on again, still takes its turn in the order the components were made.
TEST_F(EngineTest, ComponentsStartingLateUpdateInTheOrderTheyWereMade) {
    auto a = GameObject::create("A");
    a->setActive(false);
    // The label is set before the first frame, so the start and update entries carry it.
    a->addComponent<Recorder>()->label = "a";
    auto b = GameObject::create("B");
    auto rb = b->addComponent<Recorder>();
    rb->label = "b";
    auto c = GameObject::create("C");
    auto rc = c->addComponent<Recorder>();
    rc->label = "c";
    rc->setEnabled(false);
    // Here a is still inactive and c disabled, which leaves b as the one component that starts.
    frames(1);
    EXPECT_EQ(only(journal(), ".update"), (std::vector<std::string>{"b.update"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> updates;
    };
    // The steps build on each other, so their order matters: each begins with the state the one
    // before left. The destroyed object still updates in the frame of its destruction, since it is
    // removed at that frame's end, and drops out in the next step, which changes nothing itself.
    const std::vector<Step> steps = {
        {"the first made starts last", [&] { a->setActive(true); }, {"a.update", "b.update"}},
        {"the last made starts", [&] { rc->setEnabled(true); }, {"a.update", "b.update", "c.update"}},
        {"the middle one stops", [&] { rb->setEnabled(false); }, {"a.update", "c.update"}},
        {"and goes on again", [&] { rb->setEnabled(true); }, {"a.update", "b.update", "c.update"}},
        {"its object is switched off and on", [&] {
             // Going off and on between two frames must not cost b its place between a and c.
             b->setActive(false);
             b->setActive(true);
         },
         {"a.update", "b.update", "c.update"}},
        {"one made later goes last", [&] { GameObject::create("D")->addComponent<Recorder>()->label = "d"; },
         {"a.update", "b.update", "c.update", "d.update"}},
        {"the first is destroyed", [&] { Object::destroy(a); }, {"a.update", "b.update", "c.update", "d.update"}},
        {"and is gone", [] {}, {"b.update", "c.update", "d.update"}},
    };
    for (const auto& step : steps) {
        // Clearing first leaves the updates of this step's single frame to compare.
        journal().clear();
        step.change();
        frames(1);
        EXPECT_EQ(only(journal(), ".update"), step.updates) << step.what;
    }
}

TEST_F(EngineTest, DestroyHappensAtTheEndOfTheFrameAndEmptiesRefs) {
    auto go = GameObject::create("Doomed");
    auto child = GameObject::create("Child", &go->transform());
    auto r = child->addComponent<Recorder>();
    frames(1);
    Object::destroy(go);
    EXPECT_TRUE(go) << "still there until the end of the frame";
    frames(1);
    EXPECT_FALSE(go);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_FALSE(r);
    // The Recorder sits on the child, so this entry shows that destroying the parent also runs the
    // callbacks further down.
    EXPECT_EQ(only(journal(), ".onDestroy").size(), 1u);
    EXPECT_FALSE(GameObject::find("/Doomed"));
}

// Handles keep a plain pointer beside the weak one: every way of making one must still read empty
// once its object is destroyed, and once it is freed.
TEST_F(EngineTest, EveryKindOfHandleReadsEmptyOnceItsObjectIsDestroyedOrFreed) {
    auto go = GameObject::create("Doomed");
    // The handles below reach the same component by copy to a base type, from a locked pointer and
    // by a cast back down. They must agree while it lives and turn empty together.
    Ref<Recorder> recorder = go->addComponent<Recorder>();
    Ref<Component> upcast = recorder;
    Ref<Object> fromShared = recorder.lock();
    Ref<Recorder> downcast = upcast.as<Recorder>();
    Ref<Transform> wrongCast = upcast.as<Transform>();
    Ref<GameObject> copied = go;
    EXPECT_EQ(upcast.get(), recorder.get());
    EXPECT_EQ(fromShared.get(), recorder.get());
    EXPECT_EQ(downcast.get(), recorder.get());
    EXPECT_FALSE(wrongCast) << "not a Transform";
    Ref<GameObject> reset = go;
    reset.reset();
    EXPECT_FALSE(reset);

    Object::destroy(go);
    frames(1);
    for (bool alive : {static_cast<bool>(recorder), static_cast<bool>(upcast), static_cast<bool>(fromShared),
                       static_cast<bool>(downcast), static_cast<bool>(copied)})
        EXPECT_FALSE(alive);
    // Converting a dead handle must not carry its old plain pointer into the new one.
    Ref<Component> madeAfter = recorder;
    EXPECT_FALSE(madeAfter) << "made from a destroyed object's handle";
    EXPECT_EQ(recorder.as<Recorder>().get(), nullptr);
    // Access through an empty handle throws before the method is reached, so there is no call on a
    // dead object.
    EXPECT_THROW(recorder->Hit(), MissingReferenceError);
    EXPECT_TRUE(copied == nullptr);
}

TEST_F(EngineTest, DelayedDestroyWaitsForGameTime) {
    auto go = GameObject::create("Later");
    Object::destroy(go, 0.5f);
    // 0.5 s are 30 frames. Looking after 29 and again after 31 leaves a frame on either side for
    // rounding of the summed time.
    frames(29);
    EXPECT_TRUE(go);
    frames(2);
    EXPECT_FALSE(go);
}

TEST_F(EngineTest, EmptyRefThrowsAtTheCallbackBoundaryAndTheFrameGoesOn) {
    auto go = GameObject::create("User");
    auto r = go->addComponent<Recorder>();
    LogCapture log;
    Ref<Recorder> empty;
    // Called straight from the test, the exception reaches the caller. Thrown from update below,
    // it is caught by the engine and logged with the path of the object.
    EXPECT_THROW(empty->Hit(), MissingReferenceError);
    struct Broken : Behaviour {
        Ref<GameObject> nothing;
        void update() override { nothing->setActive(false); }
    };
    go->addComponent<Broken>();
    frames(2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/User"));
    EXPECT_TRUE(log.contains("empty reference"));
    // Two frames ran, so two updates mean that the failing component cost its neighbour on the
    // same object no turn.
    EXPECT_EQ(only(journal(), ".update").size(), 2u) << "the other component still updates";
}

TEST_F(EngineTest, FindingByTagTypeAndPath) {
    auto a = GameObject::create("A");
    auto b = GameObject::create("B", &a->transform());
    b->tag = "Level";
    b->addComponent<Recorder>();
    // Hidden has the same tag and component as B but ends up inactive, so the lookups below pass
    // over it. Passing true to findObjectsOfType brings it in, and the count goes from 1 to 2.
    auto hidden = GameObject::create("Hidden");
    hidden->tag = "Level";
    hidden->addComponent<Recorder>()->label = "hidden";
    hidden->setActive(false);
    EXPECT_EQ(GameObject::find("/A/B").get(), b.get());
    EXPECT_EQ(GameObject::findWithTag("Level").get(), b.get());
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Level").size(), 1u);
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>(true).size(), 2u);
    // A has no Recorder of its own, so the search has to go down to B.
    EXPECT_EQ(a->getComponentInChildren<Recorder>()->gameObject().name, "B");
    EXPECT_EQ(b->transform().find(""), &b->transform()) << "empty relative path is the object itself";
}

TEST_F(EngineTest, ReparentingKeepsWorldOrLocalPose) {
    auto parent = GameObject::create("P");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    auto child = GameObject::create("C");
    child->transform().setPosition({0, 0, 5});
    // With true the world pose is kept: the child stays at (0, 0, 5) although its new parent
    // stands at x = 10 and is turned.
    child->transform().setParent(&parent->transform(), true);
    EXPECT_NEAR(child->transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(child->transform().position().x, 0.0f, 1e-4f);
    auto other = GameObject::create("O");
    other->transform().setLocalPosition({0, 0, 1});
    // With false the local pose is kept and read in the parent's space: (0, 0, 1) turns into (1,
    // 0, 0), and the parent's x of 10 makes it 11.
    other->transform().setParent(&parent->transform(), false);
    // A quarter turn about +y turns +z toward +x.
    EXPECT_NEAR(other->transform().position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(other->transform().forward().x, 1.0f, 1e-4f);
}

namespace {
// Looks for a Kinds component while it wakes.
class Seeker : public Behaviour {
public:
    bool found = false;
    // The result is taken during the wake itself, so it is true only if the other object already
    // exists by then.
    void awake() override { found = static_cast<bool>(GameObject::findObjectOfType<probe::Kinds>()); }
    BOOST_DESCRIBE_CLASS(Seeker, (Behaviour), (found), (), ())
};
}  // namespace

TEST_F(EngineTest, EveryObjectOfALoadIsFindableBeforeTheFirstWakes) {
    auto& reg = TypeRegistry::instance();
    // The scene names this type as text, and the fixture registers just the shared probes, so it
    // has to be registered before the load.
    KS_REGISTER(reg, Seeker);
    writeScene(0, {{"objects",
                    {{{"name", "First"}, {"components", {{{"type", "Seeker"}}}}},
                     {{"name", "Later"}, {"components", {{{"type", "Kinds"}}}}}}}});
    engine_->loadScene(0);
    frames(1);
    EXPECT_TRUE(GameObject::find("/First")->getComponent<Seeker>()->found);
}
