/*
 * Scene settings arrive as JSON, and the object under "render" fills one current RenderSettings
 * shared by the whole process. The tests check that fields are converted and stored, that each
 * call begins again from the defaults, and that a bad field costs only itself and an error in the
 * log. The fixture registers a material first, so that a skybox given by name can be found.
 */
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using nlohmann::json;

class RenderSettingsTest : public ::testing::Test {
protected:
    RenderSettingsTest() {
        sky->name = "Materials/Dusk";
        engine_.resources().registerAsset(typeid(Material), "Materials/Dusk", sky);
    }
    // The current settings outlive a test, so they are applied again with no fields at all. This
    // body runs before the members are destroyed, so the engine still exists while it does.
    ~RenderSettingsTest() override { RenderSettings::applySceneSettings(json::object()); }

    Engine engine_;
    // The initialiser runs before the constructor body, which already uses the pointer.
    std::shared_ptr<Material> sky = std::make_shared<Material>();
};

TEST_F(RenderSettingsTest, TheSceneSettingsRenderObjectApplies) {
    RenderSettings::applySceneSettings({{"physics", {{"gravity", -9.81}}},
                                        {"render",
                                         {{"skybox", "Materials/Dusk"},
                                          {"ambientSkyColor", "#8090a0"},
                                          {"ambientEquatorColor", {0.5, 0.4, 0.3}},
                                          {"ambientGroundColor", {0.1, 0.1, 0.1, 1}},
                                          {"fog", true},
                                          {"fogColor", {0.7, 0.7, 0.8}},
                                          {"fogMode", "Linear"},
                                          {"fogStartDistance", 20},
                                          {"fogEndDistance", 250},
                                          {"defaultReflectionMode", "Custom"},
                                          {"customReflection", "Cubemaps/Dusk"}}}});
    const RenderSettings& s = RenderSettings::current();
    EXPECT_EQ(s.skybox.get(), sky.get());
    // The middle byte of #8090a0 is 0x90, which is 144, so green is 144 / 255 or about 0.565.
    EXPECT_NEAR(s.ambientSkyColor.g, 144.0f / 255.0f, 1e-6f);
    // Given as three numbers; the missing alpha becomes 1.
    EXPECT_EQ(s.ambientEquatorColor, (Color{0.5f, 0.4f, 0.3f, 1.0f}));
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogMode, FogMode::Linear);
    EXPECT_EQ(s.fogStartDistance, 20.0f);
    EXPECT_EQ(s.fogEndDistance, 250.0f);
    EXPECT_EQ(s.defaultReflectionMode, ReflectionMode::Custom);
    EXPECT_EQ(s.customReflection, "Cubemaps/Dusk");
}

TEST_F(RenderSettingsTest, EachSceneStartsFromTheDefaults) {
    RenderSettings::applySceneSettings({{"render", {{"fog", true}, {"fogEndDistance", 80}}}});
    // Changed directly, as running code might do, and not through scene settings; the next scene
    // must undo this as well.
    RenderSettings::current().ambientSkyColor = Color::red();
    RenderSettings::applySceneSettings({{"render", {{"fogStartDistance", 5}}}});
    const RenderSettings defaults;
    const RenderSettings& s = RenderSettings::current();
    EXPECT_FALSE(s.fog);
    EXPECT_EQ(s.fogEndDistance, defaults.fogEndDistance);
    EXPECT_EQ(s.ambientSkyColor, defaults.ambientSkyColor);
    EXPECT_EQ(s.fogStartDistance, 5.0f);
}

TEST_F(RenderSettingsTest, BadFieldsAreLoggedAndTheRestStillApplies) {
    LogCapture log;
    // Four fields: a string where a boolean belongs, a material nobody registered, an unknown
    // name, and one good value that must still arrive.
    RenderSettings::applySceneSettings(
        {{"render", {{"fog", "yes"}, {"skybox", "Materials/Nowhere"}, {"haze", 1}, {"fogEndDistance", 90}}}});
    const RenderSettings& s = RenderSettings::current();
    EXPECT_FALSE(s.fog);
    EXPECT_FALSE(s.skybox);
    EXPECT_EQ(s.fogEndDistance, 90.0f);
    // The error gives the field's path within the scene, so an author can find it in the file.
    EXPECT_TRUE(log.contains(LogLevel::Error, "/settings/render/fog"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Materials/Nowhere"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "unknown field \"haze\""));
}
