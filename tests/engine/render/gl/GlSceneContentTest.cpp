/*
 * An engine with render settings, animation, UI and GL renderer modules loads scenes from JSON
 * while its window is never opened. One test reads the loaded components back, then runs a few
 * frames and expects no camera to be drawn. The other writes a scene with wrong fields and expects
 * the load to fail with errors that say where they are. The component types are registered before
 * any scene is read, because the files refer to them by name.
 */
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSettingsModule.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace engine;

// The render test scene as content, without a window: every component binds by name.
class GlSceneContent : public ::testing::Test {
protected:
    GlSceneContent() {
        registerRenderComponents();
        registerUiTypes();
        registerAnimTypes();
        EngineSettings s;
        s.assetsDir = KICKSTAND_ASSETS_DIR;
        // Built in the constructor body, since it needs the settings filled in just above and
        // comes after the type registration.
        engine_ = std::make_unique<Engine>(s);
        registerRenderAssets(engine_->resources());
        engine_->addModule(std::make_unique<RenderSettingsModule>());
        engine_->addModule(std::make_unique<AnimationModule>());
        engine_->addModule(std::make_unique<UiSystem>());
        engine_->addModule(std::make_unique<GlRenderer>(host_));
    }
    template <class T>
    Ref<T> on(const std::string& path) {
        // A missing object and a missing component both give an empty reference, so a test has to
        // check the result before it follows it.
        auto go = GameObject::find(path);
        return go ? go->getComponent<T>() : Ref<T>{};
    }

    WindowHost host_;  // never opened: the renderer must then draw nothing and do no harm
    // Declared after host_ and so destroyed before it: the renderer module, which was given the
    // host, goes while the host still exists.
    std::unique_ptr<Engine> engine_;
};

TEST_F(GlSceneContent, TheRenderTestSceneLoadsWithItsFields) {
    ASSERT_TRUE(engine_->loadSceneNow(std::string(KICKSTAND_ASSETS_DIR) + "/scenes/tests/RenderTest.json"));
    auto cam = on<Camera>("/Main Camera");
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 55.0f);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(Camera::main(), cam);
    auto road = on<MeshFilter>("/Road");
    ASSERT_TRUE(road);
    EXPECT_EQ(road->shape, MeshShape::Strip);
    EXPECT_EQ(road->points.size(), 5u);
    EXPECT_FLOAT_EQ(road->width, 4.0f);
    auto brake = on<Light>("/Brake Light");
    ASSERT_TRUE(brake);
    EXPECT_EQ(brake->type, LightType::Point);
    EXPECT_FLOAT_EQ(brake->range, 5.0f);
    EXPECT_EQ(on<Light>("/Lamp")->type, LightType::Spot);
    EXPECT_TRUE(RenderSettings::current().fog) << "the scene's render settings applied on load";
    // The scene has a main camera, so a count of zero after these frames comes from the closed
    // window and not from an empty scene.
    for (int i = 0; i < 5; ++i) engine_->frame(1.0 / 60.0);
    EXPECT_EQ(engine_->module<GlRenderer>()->lastFrame().cameras, 0) << "no window, no drawing";
}

TEST_F(GlSceneContent, ABadShapeNameIsAnErrorNamingWhere) {
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("ks-gl-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "Bad.json";
    // Two faults in two components: the loader has to go on after the first to report the second.
    // The stream is a temporary, so the file is written and closed when this statement ends,
    // before it is loaded.
    std::ofstream(file) << R"({"objects": [{"name": "Thing", "components": [
        {"type": "MeshFilter", "fields": {"shape": "Hexagon"}}, {"type": "MeshRenderer", "fields": {"materials": 3}}]}]})";
    // Has to exist before the load, or the errors would pass it by.
    LogCapture log;
    EXPECT_FALSE(engine_->loadSceneNow(file));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Hexagon"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "/objects/0/components/0/fields/shape"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "/objects/0/components/1/fields/materials"));
    std::filesystem::remove_all(dir);
}

}  // namespace
