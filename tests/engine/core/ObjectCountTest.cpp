// Objects are freed with the scene that held them: loading a scene again, after another, comes
// back to the same number of live objects, however often it is done.
#include "Fixture.h"

#include "engine/core/ObjectCount.h"

using namespace engine;

namespace {
nlohmann::json sceneWith(const std::string& name) {
    const nlohmann::json recorder = {{"type", "Recorder"}, {"fields", {{"label", name}}}};
    return {{"objects",
             {{{"name", name}, {"components", {recorder}}, {"children", {{{"name", "Child"}, {"components", {recorder}}}}}},
              {{"name", name + "Too"}, {"components", {recorder}}}}}};
}
}  // namespace

TEST_F(EngineTest, LoadingASceneAgainComesBackToTheSameLiveObjects) {
    writeScene(0, sceneWith("Menu"));
    writeScene(1, sceneWith("Play"));
    // The first visit of each scene keeps its template for the later ones.
    for (int scene : {0, 1, 0}) {
        engine_->loadScene(scene);
        frames(2);
    }
    const long inMenu = ObjectCount::live();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        engine_->loadScene(1);
        frames(2);
        ASSERT_TRUE(GameObject::find("/Play/Child"));
        engine_->loadScene(0);
        frames(2);
        ASSERT_TRUE(GameObject::find("/Menu/Child"));
        EXPECT_EQ(ObjectCount::live(), inMenu);
    }
}

TEST_F(EngineTest, ADestroyedObjectAndItsComponentsAreFreedAtTheEndOfTheFrame) {
    frames(1);
    const long before = ObjectCount::live();
    auto made = GameObject::create("Made");
    made->addComponent<probe::Recorder>();
    EXPECT_GT(ObjectCount::live(), before);
    Object::destroy(made);
    frames(1);
    EXPECT_EQ(ObjectCount::live(), before);
}
