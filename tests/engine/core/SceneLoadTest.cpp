/*
 * Steps an engine frame by frame around scene loads, prefab loads and object copies, and checks
 * what exists before and after each step. Scenes and prefabs are written to disk as JSON first,
 * then requested, and a requested load shows its result once a later frame has run. Handles taken
 * before a load tell an old object from a new one under the same path. Objects carry a Recorder,
 * whose fields show how references are resolved and whose journal shows what woke.
 */
#include "Fixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

#include <chrono>
#include <thread>

using namespace engine;
using probe::Recorder;

namespace {
// Builds a scene of one root object whose Recorder is labelled with the object's name. The brace
// depth matters: a list of string-keyed pairs becomes a JSON object, and the extra pair of braces
// around it makes the one-element array that "objects" and "components" need.
nlohmann::json sceneWith(const std::string& name) {
    return {{"objects", {{{"name", name}, {"components", {{{"type", "Recorder"}, {"fields", {{"label", name}}}}}}}}}};
}
}  // namespace

TEST_F(EngineTest, LoadTakesEffectNextFrameAndKeepsSurvivors) {
    writeScene(0, sceneWith("Menu"));
    writeScene(1, sceneWith("Play"));
    engine_->loadScene(0);
    frames(1);
    // Made after Menu has loaded, so the load of scene 1 is the first one it has to survive.
    auto keeper = GameObject::create("Keeper");
    Object::dontDestroyOnLoad(keeper);
    auto menu = GameObject::find("/Menu");
    ASSERT_TRUE(menu);
    engine_->loadScene(1);
    EXPECT_TRUE(GameObject::find("/Menu")) << "not before the next frame";
    frames(1);
    // The handle itself turns false once its object is gone, so this proves Menu was destroyed,
    // not merely renamed or moved.
    EXPECT_FALSE(menu);
    EXPECT_TRUE(GameObject::find("/Play"));
    EXPECT_TRUE(keeper);
    EXPECT_EQ(engine_->activeScene().buildIndex, 1);
    // The level clock counts from the frame that made the swap, not from the request, so it still
    // reads zero here.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
}

// Progress stays at or below 0.9 while the load is pending and jumps to 1 when it is done. The
// loop also checks that it never falls back, and the deadline turns a load that hangs into a
// failed isDone check.
TEST_F(EngineTest, AsyncLoadClimbsToNinetyPercentThenCompletesOnTheMainThread) {
    writeScene(1, sceneWith("Play"));
    auto op = engine_->loadSceneAsync(1);
    EXPECT_LE(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    float last = 0;
    // The file is read on a worker thread: give it real time, as frames of a real game would.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        if (!op->isDone()) {
            EXPECT_LE(op->progress(), 0.9f);
        }
        frames(1);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(GameObject::find("/Play"));
}

// Headless runs wait for the file, so a load never takes more frames on a busy machine.
TEST_F(EngineTest, WaitingForSceneFilesAnAsyncLoadTakesTwoFrames) {
    // The scene ends up with 2001 objects: Play, then Filler0 to Filler1999.
    nlohmann::json scene = sceneWith("Play");
    // Big enough that its reading outlasts the start of the next frame.
    for (int i = 0; i < 2000; ++i) scene["objects"].push_back({{"name", "Filler" + std::to_string(i)}});
    writeScene(1, scene);
    EngineSettings s;
    s.assetsDir = dir_;
    s.waitForSceneFiles = true;
    // The old engine is destroyed first. Assigning straight away would construct the new one while
    // the old one was still alive.
    engine_.reset();
    engine_ = std::make_unique<Engine>(s);
    // Repeated because a race between reading and frames might show only now and then. From the
    // second load on, Play is also replaced by a fresh copy of itself.
    for (int load = 0; load < 10; ++load) {
        auto op = engine_->loadSceneAsync(1);
        frames(1);
        EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "read in the first frame, load " << load;
        EXPECT_FALSE(op->isDone()) << "load " << load;
        frames(1);
        EXPECT_TRUE(op->isDone()) << "load " << load;
        EXPECT_TRUE(GameObject::find("/Play")) << "load " << load;
        EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
    }
}

// The survivor is not matched by name against what the scene brings in. Loading scene 0 again
// therefore gives one kept Main and one new Main, and a search by type returns both.
TEST_F(EngineTest, ASecondCopyOfASurvivorCanFindTheFirst) {
    writeScene(0, sceneWith("Main"));
    engine_->loadScene(0);
    frames(1);
    Object::dontDestroyOnLoad(GameObject::find("/Main"));
    engine_->loadScene(0);
    frames(1);
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(EngineTest, SceneWithErrorsDoesNotLoadAndTheOldOneStays) {
    writeScene(0, sceneWith("Menu"));
    // Well-formed JSON with an unknown component type, so the load fails on the content and not on
    // parsing.
    writeScene(1, {{"objects", {{{"name", "Bad"}, {"components", {{{"type", "NoSuchType"}}}}}}}});
    engine_->loadScene(0);
    frames(1);
    // Must exist before the failing load, or the error would be logged with nothing capturing it.
    LogCapture log;
    engine_->loadScene(1);
    frames(1);
    EXPECT_TRUE(GameObject::find("/Menu"));
    EXPECT_FALSE(GameObject::find("/Bad"));
    // The path in the message walks the JSON by index: first object, its first component, the type
    // field.
    EXPECT_TRUE(log.contains(LogLevel::Error, "Gameplay.json at /objects/0/components/0/type: unknown component type"));
}

TEST_F(EngineTest, PrefabsLoadByNameAndCopiesPointIntoThemselves) {
    // A ref gives a child's path within the prefab. Alone it yields the object; with "component"
    // it yields that component on the object.
    write("resources/Car.json",
          {{"name", "Car"},
           {"components", {{{"type", "Recorder"}, {"fields", {{"label", "car"}, {"target", {{"ref", "Wheel"}}}, {"peer", {{"ref", "Wheel"}, {"component", "Recorder"}}}}}}}},
           {"children", {{{"name", "Wheel"}, {"components", {{{"type", "Recorder"}, {"fields", {{"label", "wheel"}}}}}}}}}});
    auto tmpl = Resources::load("Car");
    ASSERT_TRUE(tmpl);
    EXPECT_TRUE(probe::journal().empty()) << "templates never wake";
    auto a = Object::instantiate(tmpl, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    // Copied from the live a, not from the template, so the references to a's Wheel have to be
    // turned into references to b's own.
    auto b = Object::instantiate(a);
    for (auto& copy : {a, b}) {
        auto r = copy->getComponent<Recorder>();
        ASSERT_TRUE(r->target);
        // Compares identity: a reference carried over unchanged would leave b pointing at the
        // Wheel of a.
        EXPECT_EQ(r->target.get(), copy->transform().find("Wheel")->gameObject().self().get());
        EXPECT_EQ(r->peer.get(), copy->transform().find("Wheel")->gameObject().getComponent<Recorder>().get());
        EXPECT_EQ(r->label, "car");
    }
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    // The journal was empty before the first copy, so its first entry shows that the root woke
    // before its Wheel.
    EXPECT_EQ(probe::journal().front(), "car.awake");
    LogCapture log;
    EXPECT_FALSE(Resources::load("Levels/Level99"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Levels/Level99"));
}

// The counterpart of the prefab test: only references into the copied tree are redirected. Outside
// is not part of Src's tree, so the copy must point at the very same object.
TEST_F(EngineTest, CopyKeepsReferencesToObjectsOutsideTheTree) {
    auto outside = GameObject::create("Outside");
    auto src = GameObject::create("Src");
    auto r = src->addComponent<Recorder>();
    r->target = outside;
    r->numbers = {1, 2, 3};
    auto copy = Object::instantiate(src);
    EXPECT_EQ(copy->getComponent<Recorder>()->target.get(), outside.get());
    EXPECT_EQ(copy->getComponent<Recorder>()->numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(EngineTest, ASceneFromAFileOutsideTheTableLoadsItselfAgainByName) {
    write("scenes/Track.json", sceneWith("Track"));
    ASSERT_TRUE(engine_->loadSceneNow(dir_ / "scenes/Track.json"));
    auto first = GameObject::find("/Track");
    // The JSON holds nothing but objects, so the scene's name has to come from its file. The
    // lookup by name must then lead back to that path.
    engine_->loadScene("Track");
    frames(1);
    // Finding /Track alone would also succeed with the old object, so the earlier handle is what
    // proves a reload happened.
    EXPECT_FALSE(first) << "the old copy is gone";
    EXPECT_TRUE(GameObject::find("/Track"));
}
