/*
 * Tests the two objects that survive scene changes, MainManager and PersistentCanvas, and the
 * canvas's reaction to the network. Reachability is set through the global override and takes
 * effect in the next frame. The canvas compares it with its own internetAvailable flag: a loss
 * sets the time scale to 0 and shows the panel, a return sets it to 1 and hides the panel. While
 * nothing changes, the time scale belongs to other code.
 */
#include "CoreFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "game/core/MainManager.h"
#include "game/core/PersistentCanvas.h"

#include <optional>
#include <vector>

using engine::GameObject;
using engine::NetworkReachability;
using engine::Time;
using game::MainManager;
using game::PersistentCanvas;

namespace {

// The panel is a child of the canvas and starts inactive, so it travels with the canvas across
// scenes and is visible only after a loss.
nlohmann::json canvasEntry() {
    const nlohmann::json fields = {{"noInternetPanel", {{"ref", "/Canvas/NoInternet"}}}};
    return {{"name", "Canvas"},
            {"components", {{{"type", "PersistentCanvas"}, {"fields", fields}}}},
            {"children", {{{"name", "NoInternet"}, {"active", false}}}}};
}

}  // namespace

TEST_F(CoreTest, CopiesArrivingWithAReloadedMenuRemoveThemselves) {
    writeScene(0, {object("Main", "MainManager"), canvasEntry()});
    writeScene(1, {});
    loadScene(0);
    auto main = MainManager::Instance;
    auto canvas = PersistentCanvas::Instance();
    ASSERT_TRUE(main);
    ASSERT_TRUE(canvas);
    // Changes the first manager's state, so that the later check can tell it from a copy with
    // default values.
    main->SelectTiltController();
    NetworkReachability::setOverride(false);
    frames(1);
    ASSERT_FALSE(canvas->internetAvailable);
    // Something else resumes while the network stays away; the copies must not freeze it again.
    Time::setTimeScale(1.0f);

    // Scene 1 is empty, so whatever is found afterwards either survived or came with the second
    // load of the menu.
    loadScene(1);
    loadScene(0);
    EXPECT_EQ(GameObject::findObjectsOfType<MainManager>().size(), 1u);
    EXPECT_EQ(MainManager::Instance, main);
    EXPECT_TRUE(main->isTiltContollerSelectOrNot);
    EXPECT_EQ(GameObject::findObjectsOfType<PersistentCanvas>().size(), 1u);
    EXPECT_EQ(PersistentCanvas::Instance(), canvas);
    EXPECT_FALSE(canvas->internetAvailable);
    EXPECT_TRUE(canvas->noInternetPanel->activeSelf()) << "the panel of the first canvas stays up";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// The connectivity watch of the surviving canvas: only a change of reachability acts.
class ConnectivityTest : public CoreTest {
protected:
    struct Step {
        bool reachable;
        // Empty means that nobody touches the time scale before this step, so the value left by
        // the previous step carries over.
        std::optional<float> timeScaleBefore;  // what another part of the game sets first (pause, resume)
        float timeScale;
        bool panelShown;
    };

    // Plays the steps in order on one canvas, one frame each. The expected values are those after
    // the frame, and each step builds on the state the earlier ones left.
    void run(const std::vector<Step>& steps) {
        auto canvasObject = GameObject::create("Canvas");
        auto panel = GameObject::create("NoInternet", &canvasObject->transform());
        panel->setActive(false);
        canvasObject->addComponent<PersistentCanvas>()->noInternetPanel = panel;
        Time::setTimeScale(1.0f);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& s = steps[i];
            NetworkReachability::setOverride(s.reachable);
            // Set before the frame, so the canvas has the last word when reachability changes and
            // leaves the value alone when it does not.
            if (s.timeScaleBefore) Time::setTimeScale(*s.timeScaleBefore);
            frames(1);
            EXPECT_FLOAT_EQ(Time::timeScale(), s.timeScale);
            EXPECT_EQ(panel->activeSelf(), s.panelShown);
        }
        engine::Object::destroy(canvasObject);
        frames(1);
    }
};

TEST_F(ConnectivityTest, LossFreezesAndShowsThePanelAndTheReturnResumes) {
    run({{true, {}, 1.0f, false}, {false, {}, 0.0f, true}, {false, {}, 0.0f, true}, {true, {}, 1.0f, false}});
}

TEST_F(ConnectivityTest, ReturnResumesEvenWhenThePlayerPausedMeanwhile) {
    // The first step is already offline, which the canvas treats as a loss because its flag starts
    // out true.
    run({{false, {}, 0.0f, true}, {false, 0.0f, 0.0f, true}, {true, {}, 1.0f, false}});
}

TEST_F(ConnectivityTest, LossWhilePausedShowsThePanelAndTheReturnResumes) {
    // The scale was 0 before the loss, yet the return gives 1: the earlier value is not
    // remembered.
    run({{true, 0.0f, 0.0f, false}, {false, {}, 0.0f, true}, {true, {}, 1.0f, false}});
}

TEST_F(ConnectivityTest, SteadyStateLeavesTheTimeScaleToTheRestOfTheGame) {
    // Only the second and fourth steps change reachability, so only they override the scale, to 0
    // and 1. The values 0.5, 1 and 0 set in the other steps stay as they are.
    run({{true, 0.5f, 0.5f, false},
         {false, {}, 0.0f, true},
         {false, 1.0f, 1.0f, true},
         {true, {}, 1.0f, false},
         {true, 0.0f, 0.0f, false}});
}

TEST_F(CoreTest, CanvasWithoutAPanelIgnoresTheNetwork) {
    engine::LogCapture log;
    auto canvas = GameObject::create("Canvas")->addComponent<PersistentCanvas>();
    NetworkReachability::setOverride(false);
    frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Without a panel not even the flag changes, though two frames passed offline.
    EXPECT_TRUE(canvas->internetAvailable);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}
