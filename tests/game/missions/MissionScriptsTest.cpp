/*
 * Starts Level1_Start and Level6_Driving in the built scene and checks the state they leave: the
 * bike's pose, fuel and oil, the headlight, the panels and the stored values. Each script is added
 * to a sleeping "Level" object, given its marker where the test has one, and then woken. Most
 * tests do this after buildScene; the first-ride test does it through contentAtLoad, so its script
 * wakes before the managers exist.
 */
#include "MissionFixture.h"

#include "game/missions/Level1_Start.h"
#include "game/missions/Level6_Driving.h"
#include "game/services/AdsRespnseHandle.h"

using namespace game;

namespace {

// The scripts start with their content: made after the scene has started, or where the level
// loader makes it, before the rest of the scene wakes.
class MissionScriptsTest : public MissionTest {
protected:
    engine::Ref<engine::Transform> startMarker() {
        auto marker = object("Start", content);
        marker->transform().setPosition({12, 1, -7});
        marker->transform().setRotation(engine::Rotation::euler(0, 90, 0));
        return marker->transformRef();
    }

    // The script goes onto the sleeping "Level" object; the test wakes it as the loader would.
    template <class Script>
    engine::Ref<Script> addScript() {
        // Sleep comes before the component is added, which leaves the test time to set the marker.
        // `level` must already exist, so buildContent goes first.
        level->setActive(false);
        return level->addComponent<Script>();
    }

    // The bike begins at kParked, the four hidden objects begin active and the instruction panel
    // begins inactive, so these checks see a real change. The marker is turned by 90 degrees, so a
    // camera that turned with the bike would fail the identity check.
    void expectOnTheBikeAtTheStart(const engine::Ref<engine::Transform>& marker) {
        EXPECT_LT(glm::distance(bike->transform().position(), marker->position()), 1e-4f);
        EXPECT_LT(engine::Rotation::angle(bike->transform().rotation(), marker->rotation()), 0.01f);
        EXPECT_LT(engine::Rotation::angle(camera->transform().rotation(), engine::Rotation::identity()), 0.01f)
            << "the camera keeps its heading";
        for (const auto& hidden : {refs->FpsCamera, refs->FpsPlayer, refs->fpsWeapons, refs->crossHair})
            EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
        EXPECT_TRUE(gameplay->isLevelGoalComplete) << "the mission has no task";
        EXPECT_TRUE(ui->instructionPanel->activeSelf());
        EXPECT_EQ(instructionText->text, "text 0");
    }

    static int interstitialRequests(const engine::LogCapture& log) {
        return log.occurrences("Interstitial ad requested");
    }
};

// `interstitial` means a request on top of the scene's own. The rows therefore expect 2, 0 and 1
// requests in total.
struct FirstRideCase {
    const char* what;
    int unlockedMax;
    bool ads;
    bool interstitial;
    bool choice;
};

TEST_F(MissionScriptsTest, TheFirstRideOffersTheControlsOnlyToAPlayerWhoHasWonNothingYet) {
    const FirstRideCase cases[] = {
        {"new player, ads on", 0, true, true, true},
        {"new player, no ads", 0, false, false, true},
        {"returning player", 1, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The second row ends with the time scale at 0 and the third expects 1, so each row gets
        // its own engine and store.
        makeEngine();
        engine::LogCapture log;
        engine::Ref<Level1_Start> script;
        // buildScene calls this before it makes the HUD, bike and references; its closing step
        // comes once they are all there.
        contentAtLoad = [&] {
            if (c.ads) object("Ads")->addComponent<AdsRespnseHandle>();
            buildContent();
            script = addScript<Level1_Start>();
            script->bikeStartPosition = startMarker();
            level->setActive(true);
        };
        buildScene(c.unlockedMax);
        steps(1);
        // The gameplay controller asks for one at every start of the scene.
        EXPECT_EQ(interstitialRequests(log), (c.ads ? 1 : 0) + (c.interstitial ? 1 : 0));
        EXPECT_EQ(selectionPanel->activeSelf(), c.choice);
        EXPECT_EQ(engine::Time::timeScale(), c.choice ? 0.0f : 1.0f) << "the choice holds the game";
        EXPECT_EQ(bikeControl->currentFuel, 80.0f);
        EXPECT_EQ(bikeControl->currentEngineOil, 100.0f);
        expectOnTheBikeAtTheStart(script->bikeStartPosition);
    }
}

TEST_F(MissionScriptsTest, TheMissionsFuelAndOilAreStoredForABikeThatStartsAfterTheScript) {
    buildScene(1);
    // Written after the scene's first step and before the script exists, so the 80 and 100 read
    // back below can't be left over from earlier.
    engine::Prefs::setFloat("Fuel", 12.0f);
    engine::Prefs::setFloat("EngineOil", 7.0f);
    buildContent();
    auto script = addScript<Level1_Start>();
    script->bikeStartPosition = startMarker();
    level->setActive(true);
    steps(1);
    EXPECT_EQ(engine::Prefs::getFloat("Fuel"), 80.0f);
    EXPECT_EQ(engine::Prefs::getFloat("EngineOil"), 100.0f);
}

TEST_F(MissionScriptsTest, TheFreeRideStartsWithFuelTheHeadlightAndNoWarning) {
    buildScene(3);
    // A value other than Level1_Start's 100, so that a refill would show.
    bikeControl->currentEngineOil = 35.0f;
    buildContent();
    auto script = addScript<Level6_Driving>();
    script->bikePosition = startMarker();
    level->setActive(true);
    steps(1);
    EXPECT_EQ(bikeControl->currentFuel, 80.0f);
    EXPECT_EQ(bikeControl->currentEngineOil, 35.0f) << "the oil is left as it is";
    EXPECT_TRUE(refs->headLight->activeSelf());
    EXPECT_FALSE(ui->WrongDirectionPanel->activeSelf());
    EXPECT_FALSE(selectionPanel->activeSelf());
    expectOnTheBikeAtTheStart(script->bikePosition);
}

TEST_F(MissionScriptsTest, AScriptWithoutItsStartMarkerLeavesTheBikeAndSaysSo) {
    buildScene(1);
    // No marker is set in this test, so the bike must still be exactly here after the script has
    // started.
    const glm::vec3 bikeAt = bike->transform().position();
    engine::LogCapture log;
    buildContent();
    addScript<Level6_Driving>();
    level->setActive(true);
    steps(1);
    EXPECT_EQ(bike->transform().position(), bikeAt);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "the marker is missing"));
    EXPECT_EQ(bikeControl->currentFuel, 80.0f) << "the rest of the start-up goes on";
}

}  // namespace
