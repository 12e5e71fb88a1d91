/*
 * Tests how the player finds and uses objects in front of the camera. A frame has to run after a
 * crate is placed or removed, because the ray's result, the use button and the info text are
 * refreshed then. A use acts on the object found last and sends messages that the recorder
 * component notes in a shared list, while the hooks stand in for the game. The food test follows
 * the same path through to the player's hunger and hit points.
 */
#include "FpsFixture.h"

#include "engine/content/Reflect.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"
#include "kits/fps/FpsFood.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace {

// A static list, because the recorders are made by the engine and hold no link to the test. It
// keeps its content from one test to the next, so the fixture clears it.
std::vector<std::string>& received() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes each use message it gets, with the argument's object.
class UseRecorder : public engine::Behaviour {
public:
    void PickUpItem(engine::Ref<engine::GameObject> player) {
        // A message without a player is written as nobody, so a lost argument shows up in the
        // comparison and does not crash the test.
        received().push_back("PickUpItem " + gameObject().name + " from " + (player ? player->name : "nobody"));
    }
    void ActivateObject() { received().push_back("ActivateObject " + gameObject().name); }

    // Lists the two methods for reflection, so that messages can find them by name.
    BOOST_DESCRIBE_CLASS(UseRecorder, (engine::Behaviour), (PickUpItem, ActivateObject), (), ())
};

}  // namespace

class FpsUseTest : public FpsTest {
protected:
    FpsUseTest() {
        KS_REGISTER(engine::TypeRegistry::instance(), UseRecorder);
        received().clear();
    }

    // A 0.5 m crate straight ahead of the camera, its near face `distance` metres away.
    engine::Ref<engine::GameObject> crate(const std::string& name, float distance, const std::string& tag = "Usable") {
        // The centre is half an edge behind the near face: for a distance of 2.0 it is at z =
        // 2.25. The height of 1.6 is that of the camera, which looks level.
        auto go = box(name, {0.0f, 1.6f, distance + 0.25f}, glm::vec3(0.5f));
        go->tag = tag;
        return go;
    }
};

TEST_F(FpsUseTest, TheRaySeesOnlyUsableObjectsWithinReach) {
    struct Case {
        const char* what;
        float distance;
        const char* tag;
        bool aimed;
    };
    const Case cases[] = {
        {"usable in reach", 2.0f, "Usable", true},
        {"usable just beyond reach", 2.7f, "Usable", false},
        {"not usable", 1.5f, "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = crate("Target", c.distance, c.tag);
        steps(1);
        EXPECT_EQ(use_->aimed().get(), c.aimed ? target.get() : nullptr);
        EXPECT_EQ(hud_->useButton->activeSelf(), c.aimed);
        // Added only after the aim was checked, which shows that an object needs the tag and the
        // distance, but no receiver, to be aimed at.
        target->addComponent<UseRecorder>();
        use_->Use();
        EXPECT_EQ(received().empty(), !c.aimed);
        received().clear();
        engine::Object::destroy(target);
        // The destroyed crate has to be gone and the ray cast again before the button can be seen
        // to hide.
        steps(2);
        EXPECT_FALSE(hud_->useButton->activeSelf()) << "plain crosshair with nothing under the ray";
    }
}

TEST_F(FpsUseTest, UseSendsPickUpItemThenActivateObjectUpTheHierarchyThenTheGamesHook) {
    auto can = engine::GameObject::create("Can");
    can->addComponent<UseRecorder>();
    auto lid = crate("Lid", 1.0f);
    // The ray hits the lid, and the can above it in the hierarchy has no collider, so its lines
    // can only come from messages passed up to it.
    lid->transform().setParent(&can->transform());
    lid->addComponent<UseRecorder>();
    std::vector<std::string> used;
    kits::fps::FpsHooks::current().used = [&](engine::GameObject& target) { used.push_back(target.name); };
    steps(1);
    use_->UsePress();
    // The button stays down for three frames, and still each message may arrive only once.
    steps(3);
    use_->UseRelease();
    // The first message travels all the way up before the second one starts at the lid again.
    const std::vector<std::string> expected = {"PickUpItem Lid from Player", "PickUpItem Can from Player",
                                               "ActivateObject Lid", "ActivateObject Can"};
    EXPECT_EQ(received(), expected);
    EXPECT_EQ(used, std::vector<std::string>{"Lid"});
}

TEST_F(FpsUseTest, APressAndReleaseOnDifferentObjectsUsesNothingAndNoReceiverIsNoError) {
    auto first = crate("First", 1.0f);
    first->addComponent<UseRecorder>();
    steps(1);
    use_->UsePress();
    engine::Object::destroy(first);
    auto second = crate("Second", 1.5f);
    second->addComponent<UseRecorder>();
    // The second crate is now under the ray with the press still held, so the release finds
    // another object than the press did.
    steps(2);
    use_->UseRelease();
    EXPECT_TRUE(received().empty());

    engine::LogCapture log;
    engine::Object::destroy(second);
    crate("Silent", 1.0f);
    steps(2);
    use_->Use();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << "a usable object nobody answers stays silent";
}

TEST_F(FpsUseTest, TheCrosshairShowsTheGamesInfoTextAndOutlinesWhatTheGameAllows) {
    auto textObject = engine::GameObject::create("InfoText", &hud_->gameObject().transform());
    hud_->hitPointInfoText = textObject->addComponent<engine::Text>();
    kits::fps::FpsHooks::current().aimInfo = [](engine::GameObject& aimed) {
        // For other objects the text is empty, which means there is nothing to show.
        return aimed.name == "Can" ? std::string("Gasoline\n7 / 10L") : std::string();
    };
    auto can = crate("Can", 1.0f);
    steps(1);
    EXPECT_TRUE(textObject->activeSelf());
    EXPECT_EQ(hud_->hitPointInfoText->text, "Gasoline\n7 / 10L");
    engine::Object::destroy(can);
    steps(2);
    EXPECT_FALSE(textObject->activeSelf());
    // With nothing aimed at, the text is set to a single space, not to an empty string.
    EXPECT_EQ(hud_->hitPointInfoText->text, " ");
}

TEST_F(FpsUseTest, FoodFeedsAHungryPlayerAndGoesAwayAndAFullPlayerLeavesIt) {
    int consumed = 0;
    kits::fps::FpsHooks::current().consumablePicked = [&] { ++consumed; };
    auto apple = crate("Apple", 1.0f);
    auto food = apple->addComponent<kits::fps::FpsFood>();
    food->hungerAmount = 30.0f;
    food->healAmount = 20.0f;
    // Stops the drain, so the player is still exactly full when it first tries to eat.
    health_->hungerRate = 0.0f;
    health_->hungerPoints = 100.0f;
    steps(1);
    use_->Use();
    EXPECT_EQ(consumed, 0) << "a full player does not eat";
    health_->hungerPoints = 50.0f;
    health_->hitPoints = 60.0f;
    use_->Use();
    EXPECT_EQ(consumed, 1);
    // The food adds its own amounts: 50 + 30 hunger points and 60 + 20 hit points, both below the
    // maximum.
    EXPECT_NEAR(health_->hungerPoints, 80.0f, 0.1f);
    EXPECT_NEAR(health_->hitPoints, 80.0f, 0.1f);
    steps(1);
    // The reference tests false once its object has been destroyed.
    EXPECT_FALSE(apple) << "eaten food is removed";
}
