/*
 * Loads the gameplay scene with a stored mission index and checks what the loader places under
 * itself, what it logs and which event it reports. Stored indices count from zero, reported levels
 * from one.
 */
#include "FrontendFixture.h"

#include "engine/core/LogCapture.h"
#include "game/frontend/loadLevels.h"

using engine::Prefs;

TEST_F(FrontendTest, TheStoredMissionIsLoadedFirstUnderTheLoaderAndReportedStarted) {
    writeGameplayScene();
    writeMission(7);
    Prefs::setInt("currentLevel", 7);
    loadScene(1);

    auto loader = find<game::loadLevels>("/Loader");
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->i, 7);
    ASSERT_TRUE(loader->currentLevel);
    EXPECT_EQ(loader->levels->name, "Mission7");
    const engine::Transform& root = loader->transform();
    ASSERT_EQ(root.childCount(), 2);
    EXPECT_EQ(root.child(0), &loader->currentLevel->transform());
    EXPECT_EQ(root.child(1)->gameObject().name, "Road");
    // The mission root is written at the origin, so its world position is the loader's own (5, 0,
    // 2).
    EXPECT_EQ(loader->currentLevel->transform().position(), glm::vec3(5, 0, 2));
    EXPECT_TRUE(engine::GameObject::findWithTag("Level"));
    EXPECT_EQ(analytics->sdk().events(), std::vector<std::string>{"Level_8_started"});
}

// The started event goes out even when nothing loads: -1 reports Level_0_started and 250 reports
// Level_251_started.
TEST_F(FrontendTest, AStoredMissionOutsideTheListLoadsNothingAndNamesTheMissingResource) {
    writeGameplayScene();
    for (int mission : {-1, 19, 250}) {
        SCOPED_TRACE(mission);
        Prefs::setInt("currentLevel", mission);
        engine::LogCapture log;
        loadScene(1);
        frames(3);

        auto loader = find<game::loadLevels>("/Loader");
        ASSERT_TRUE(loader);
        EXPECT_FALSE(loader->currentLevel);
        EXPECT_EQ(loader->transform().childCount(), 1);
        EXPECT_FALSE(engine::GameObject::findWithTag("Level"));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"Levels/Level" + std::to_string(mission) + "\""));
        // Events pile up over the passes of one engine, so only the newest is compared.
        EXPECT_EQ(analytics->sdk().events().back(), "Level_" + std::to_string(mission + 1) + "_started");
        EXPECT_EQ(Prefs::getInt("currentLevel"), mission) << "the stored progress is left alone";
    }
}
