/*
 * Covers the plain state holders of the game: the settings object that lives as long as the
 * process, the calendar value type, and the two components that hold references for other code.
 * The holders are tested from two sides. Their reflected field lists are compared name by name,
 * and a small scene is then loaded to see references resolve into objects, components and lists.
 */
#include "CoreFixture.h"

#include "engine/content/TypeInfo.h"
#include "game/core/CustomTime.h"
#include "game/core/GameManager.h"
#include "game/core/ReferenceManager.h"

#include <string>
#include <vector>

using game::GameManager;

TEST_F(CoreTest, GameManagerIsOneObjectForTheRunAndNeverStored) {
    GameManager& manager = GameManager::Instance();
    EXPECT_EQ(&GameManager::Instance(), &manager);
    manager.soundvalue = 0.9f;
    manager.isMusicMute = true;
    // The old engine is destroyed before the new one is created, so the two never exist side by
    // side. The new one gets default settings, not the test's scratch folder.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    EXPECT_FLOAT_EQ(GameManager::Instance().soundvalue, 0.9f) << "the settings outlive a scene or engine change";
    // An empty store proves that changing the settings wrote nothing to the preferences.
    EXPECT_TRUE(engine_->prefs().values().empty());

    // What the next start of the application begins with.
    const GameManager restarted;
    EXPECT_FLOAT_EQ(restarted.soundvalue, 0.5f);
    EXPECT_FLOAT_EQ(restarted.musicvalue, 0.2f);
    EXPECT_FALSE(restarted.isSoundMute);
    EXPECT_FALSE(restarted.isMusicMute);
    // The shared object outlives this test, so the defaults are put back for whichever test runs
    // next in the process.
    manager = restarted;
}

TEST(CustomTime, ConstructorTakesCalendarOrderAndAssignsEachPartToItsNamesake) {
    // All five numbers differ, so two swapped parts cannot go unnoticed; with 11 for both month
    // and date, for example, a swap would pass.
    const game::CustomTime t(2024, 11, 23, 18, 45);
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 11);
    EXPECT_EQ(t.date, 23);
    EXPECT_EQ(t.hour, 18);
    EXPECT_EQ(t.min, 45);
}

// The scene files wire these holders by field name; every field must be known to content.
TEST_F(CoreTest, ReferenceHoldersOfferEveryFieldToContentInOrder) {
    // An unknown type yields an empty list, so a missing registration fails the comparison below
    // and does not dereference null.
    auto fieldsOf = [](const std::string& type) {
        std::vector<std::string> names;
        const engine::TypeInfo* info = engine::TypeRegistry::instance().byName(type);
        if (info)
            for (const auto& f : info->fields) names.push_back(f.name);
        return names;
    };
    // The comparison is by position as well as by name. Adding, renaming or reordering a field of
    // the component needs the same edit here, and a renamed field also breaks scene files that
    // still use the old name.
    const std::vector<std::string> world = {
        "FpsMain", "FpsPlayer", "FpsCamera", "PlayerWeaponCamera", "fpsWeapons", "FpsCanvas", "PickUpObjects",
        "crossHair", "bikeCameraNewPos", "BikerManPos", "bikePos", "bikeDirAfterLevelComplete", "bikeCamera",
        "bike_Canvas", "playerBike", "playerModel", "dummyBike", "headLight", "bikeRider", "GasolineFillBar",
        "controlSelectionPanel", "transparentMat", "dropObjects", "outlineAnimObject", "bloodParticle", "GarageHut",
        "StrangerMan", "questPlayButton", "questContentParent", "fuelCamera", "reFillGasolinePump", "lid",
        "engineOilCam", "strangerManSitPos", "camp"};
    const std::vector<std::string> ui = {
        "refillMeterPanel", "instructionPanel", "tutorialCompletePanel", "BuildCampPanel", "EngineOilPanel",
        "BikeControllerPanel", "GamePlayUI", "HeaderUI", "touchManualControl", "touchAutoControl",
        "bikeEngineStartButton", "bikeEngineOffButton", "joystick", "ActionButton", "UseButton", "FireButton",
        "ThrowButton", "WeaponsButton", "GetInCarButton", "hitPointInfoText", "WrongDirectionPanel", "leftCrash",
        "rightCrash", "frontCrash", "TouchHand", "cashEarnedText", "cashImage", "gamePlayCoinsText", "gamePlayXPText",
        "currentLevelText", "milesText", "cashEarnedValueOnLevelComplete", "cashEarnedValueOnLevelFailed",
        "gasolineFillBar", "engineOilFillBar", "engineOilTouchBar", "xpFillBar"};
    EXPECT_EQ(fieldsOf("ReferenceManager"), world);
    EXPECT_EQ(fieldsOf("UIManager"), ui);
}

TEST_F(CoreTest, ReferenceManagerBindsObjectsTransformsAndTheDropList) {
    // Three forms of reference are covered: a bare path gives the object, a path with "component"
    // gives that component of it, and an array fills a list. Bike and Crate stand after Refs in
    // the file, so references must also resolve to objects listed later.
    writeScene(1, {{{"name", "Refs"},
                    {"components",
                     {{{"type", "ReferenceManager"},
                       {"fields",
                        {{"playerBike", {{"ref", "/Bike"}}},
                         {"bikePos", {{"ref", "/Bike/Spot"}, {"component", "Transform"}}},
                         {"dropObjects", {{{"ref", "/Crate"}}, {{"ref", "/Bike"}}}}}}}}}},
                   {{"name", "Bike"}, {"children", {{{"name", "Spot"}}}}},
                   {{"name", "Crate"}}});
    loadScene(1);
    auto refs = game::ReferenceManager::Instance();
    ASSERT_TRUE(refs);
    EXPECT_EQ(refs->playerBike, engine::GameObject::find("/Bike"));
    ASSERT_TRUE(refs->bikePos);
    // The path shows that the transform belongs to the nested Spot and not to its parent Bike.
    EXPECT_EQ(refs->bikePos->gameObject().path(), "/Bike/Spot");
    ASSERT_EQ(refs->dropObjects.size(), 2u);
    // List order follows the file: Crate is written first although Bike comes earlier among the
    // objects.
    EXPECT_EQ(refs->dropObjects[0], engine::GameObject::find("/Crate"));
    EXPECT_FALSE(refs->dummyBike) << "unwired fields stay empty";
}
