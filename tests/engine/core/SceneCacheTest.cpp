// A scene loaded again in the same run is copied from the template of its first load: the same
// objects and values, woken again, and pointing at each other, not at the copies before them.
#include "Fixture.h"

#include "engine/core/LogCapture.h"

#include <chrono>
#include <thread>

using namespace engine;
using probe::Recorder;

namespace {

// Two roots; the first points at the second across the scene, and at a survivor when asked.
nlohmann::json twoRoots(const std::string& label, const std::string& outside = "") {
    nlohmann::json fields = {{"label", label}, {"numbers", {1, 2, 3}}, {"peer", {{"ref", "/Second"}, {"component", "Recorder"}}}};
    if (!outside.empty()) fields["target"] = {{"ref", outside}};
    return {{"objects",
             {{{"name", "First"}, {"components", {{{"type", "Recorder"}, {"fields", fields}}}}},
              {{"name", "Second"}, {"transform", {{"position", {1, 2, 3}}}}, {"components", {{{"type", "Recorder"}, {"fields", {{"label", "second"}}}}}}}}},
            {"settings", {{"note", label}}}};
}

// The file is read on a worker thread: give it real time, as frames of a real game would.
void loadAsync() {
    auto op = Engine::current().loadSceneAsync(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Engine::current().frame(1.0 / 60.0);
    }
    EXPECT_TRUE(op->isDone());
}

Ref<Recorder> first() {
    auto go = GameObject::find("/First");
    return go ? go->getComponent<Recorder>() : Ref<Recorder>{};
}

}  // namespace

TEST_F(EngineTest, ASceneLoadedAgainIsAFreshCopyOfItsFirstLoad) {
    writeScene(1, twoRoots("one"));
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        probe::journal().clear();
        if (load == 1) {
            loadAsync();
        } else {
            engine_->loadScene(1);
            frames(1);
        }
        auto r = first();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->label, "one");
        EXPECT_EQ(r->numbers, (std::vector<int>{1, 2, 3}));
        auto second = GameObject::find("/Second");
        ASSERT_TRUE(second);
        EXPECT_EQ(r->peer.get(), second->getComponent<Recorder>().get()) << "points into this load's objects";
        EXPECT_EQ(second->transform().position(), glm::vec3(1, 2, 3));
        EXPECT_EQ(engine_->activeScene().roots().size(), 2u);
        EXPECT_EQ(engine_->sceneSettings()["note"], "one");
        const auto& journal = probe::journal();
        EXPECT_NE(std::find(journal.begin(), journal.end(), "one.awake"), journal.end()) << "the copy wakes as the first load did";
        r->label = "changed by the game";
    }
}

// The template is kept beside the text it came from: any change to the file is built afresh,
// whatever its size or time stamp.
TEST_F(EngineTest, ASceneFileChangedBetweenLoadsIsBuiltAfresh) {
    writeScene(1, twoRoots("aaa"));
    engine_->loadScene(1);
    frames(1);
    writeScene(1, twoRoots("bbb"));
    const auto stamp = std::filesystem::last_write_time(dir_ / "scenes/Gameplay.json");
    engine_->loadScene(1);
    frames(1);
    EXPECT_EQ(first()->label, "bbb");
    EXPECT_EQ(engine_->sceneSettings()["note"], "bbb");

    writeScene(1, twoRoots("ccc"));
    std::filesystem::last_write_time(dir_ / "scenes/Gameplay.json", stamp);
    loadAsync();
    EXPECT_EQ(first()->label, "ccc") << "same size, same time stamp";

    std::ofstream(dir_ / "scenes/Gameplay.json") << "{\"objects\": [";
    LogCapture log;
    engine_->loadScene(1);
    frames(1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Gameplay.json is not valid JSON"));
    ASSERT_TRUE(first()) << "the scene before stays";
    EXPECT_EQ(first()->label, "ccc");
}

// A reference to a live object outside the file finds the one living at each load.
TEST_F(EngineTest, ASceneThatPointsAtASurvivorFindsTheSurvivorOfEachLoad) {
    writeScene(1, twoRoots("one", "/Keeper"));
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        auto keeper = GameObject::create("Keeper");
        Object::dontDestroyOnLoad(keeper);
        engine_->loadScene(1);
        frames(1);
        ASSERT_TRUE(first());
        EXPECT_EQ(first()->target.get(), keeper.get());
        Object::destroy(keeper);
        frames(1);
    }
}
