/*
 * Tests which element a press reaches and which events and clicks follow from it. Buttons count
 * clicks, event triggers write to a log, and presses arrive by element path, by screen point, or
 * as touch and mouse input that a frame passes on. A press by path goes to whatever is on top at
 * that element's place, so the named element is often not the one that answers. The tests tell
 * apart the hit, which is the topmost element taking the press, and the target, which is the
 * control that handles it.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records the pointer events of an event trigger.
void record(EventTrigger& t, std::vector<std::string>& log, const std::string& who) {
    // The listeners keep a reference to the log, which must outlive their use, and a copy of
    // `who`, since callers pass a temporary string.
    t.entry(EventTriggerType::PointerDown).addListener([&log, who] { log.push_back(who + " down"); });
    t.entry(EventTriggerType::PointerUp).addListener([&log, who] { log.push_back(who + " up"); });
    t.entry(EventTriggerType::PointerClick).addListener([&log, who] { log.push_back(who + " click"); });
}

}  // namespace

TEST_F(UiFixture, LaterSiblingAndHigherCanvasAreOnTop) {
    auto front = canvas("Front", 5);
    auto back = canvas("Back", 0);
    int a = 0, b = 0, c = 0;
    button("A", back, a);
    button("B", back, b, {30, 0});
    // A covers x 590 to 690 and B 620 to 720, so a press at B's middle, x 670, meets both and the
    // later sibling wins.
    auto r = ui->click("/Back/B");
    EXPECT_EQ(r.hit.get(), GameObject::find("/Back/B").get());
    EXPECT_TRUE(r.clicked);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);

    // The front canvas was made first but sorts above.
    button("C", front, c);
    // A is named, but C lies over the same place on the canvas with the higher sorting order and
    // gets the click.
    ui->click("/Back/A");
    EXPECT_EQ(c, 1);
    EXPECT_EQ(a, 0);
}

TEST_F(UiFixture, RaycastTargetOffLetsThePressThrough) {
    auto root = canvas();
    int below = 0, above = 0;
    button("Below", root, below, {0, 0}, {100, 100});
    auto top = button("Above", root, above, {0, 0}, {300, 300});
    // Only the image stops taking presses; the button on the same object stays interactable but is
    // no longer reached.
    top->getComponent<Image>()->raycastTarget = false;

    auto r = ui->click("/Canvas/Above");
    EXPECT_EQ(r.target.get(), GameObject::find("/Canvas/Below").get());
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    // Off the lower button there is nothing left to take it.
    r = ui->pointerDown(1, screenPoint({120, 0}));
    EXPECT_FALSE(r.hit);
    EXPECT_FALSE(r.target);
    ui->pointerUp(1, screenPoint({120, 0}));
    EXPECT_EQ(above, 0);
}

TEST_F(UiFixture, NonInteractableButtonTakesThePressButNoClick) {
    auto root = canvas();
    int below = 0, above = 0;
    button("Below", root, below);
    auto top = button("Above", root, above);
    // A locked button still covers what lies under it: the hit is Above, and Below must not
    // receive the press instead.
    top->interactable = false;

    auto r = ui->click("/Canvas/Above");
    EXPECT_EQ(r.hit.get(), GameObject::find("/Canvas/Above").get());
    EXPECT_FALSE(r.clicked);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);

    top->interactable = true;
    EXPECT_TRUE(ui->click("/Canvas/Above").clicked);
    EXPECT_EQ(above, 1);
}

TEST_F(UiFixture, InactivePanelTakesNothing) {
    auto root = canvas();
    int below = 0, inPanel = 0;
    button("Below", root, below);
    auto panel = imageElement("Panel", root, {0, 0}, {400, 400});
    button("Inner", panel, inPanel);
    panel->setActive(false);

    // The path of a hidden element still gives a place to press; Below is what takes the press
    // there.
    EXPECT_TRUE(ui->click("/Canvas/Panel/Inner").clicked);
    EXPECT_EQ(inPanel, 0);
    EXPECT_EQ(below, 1);

    // Where only the panel was, the press meets nothing.
    EXPECT_FALSE(ui->raycast(screenPoint({150, 150})));
    panel->setActive(true);
    // No frame runs after the panel is shown again; the raycast must see it at once.
    EXPECT_EQ(ui->raycast(screenPoint({150, 150})).get(), panel.get());
}

TEST_F(UiFixture, CanvasGroups) {
    struct Case {
        const char* name;
        bool interactable, blocksRaycasts;
        int innerClicks, belowClicks;
    };
    // The locked group takes the press and drops it, so neither button counts. The group that does
    // not block is passed over, and the press goes on to Below.
    const Case cases[] = {
        {"open group", true, true, 1, 0},
        {"locked group blocks the press", false, true, 0, 0},
        {"group that does not block lets it through", true, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas bears the case's name, which the click path below is built from.
        auto root = canvas(c.name);
        int below = 0, inner = 0;
        button("Below", root, below);
        auto panel = element("Panel", root, {0, 0}, {400, 400});
        auto group = panel->addComponent<CanvasGroup>();
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        auto innerButton = button("Inner", panel, inner);
        std::vector<std::string> log;
        record(*innerButton->gameObject().addComponent<EventTrigger>(), log, "inner");

        ui->click("/" + std::string(c.name) + "/Panel/Inner");
        EXPECT_EQ(inner, c.innerClicks);
        EXPECT_EQ(below, c.belowClicks);
        // Down, up and click make three entries. A locked group keeps all of them from the
        // trigger, not just the click from the button.
        EXPECT_EQ(log.size(), c.innerClicks ? 3u : 0u);
        EXPECT_EQ(ui->describe(innerButton->gameObject()).interactable, c.interactable);
        // The root goes, and a frame runs, while the counters and the log that its listeners refer
        // to are still in scope.
        Object::destroy(root);
        engine.frame(1.0 / 60);
    }
}

TEST_F(UiFixture, PressGoesToTheNearestControlAboveAndClicksOnlyWhenReleasedOverIt) {
    auto root = canvas();
    auto pedal = imageElement("Pedal", root, {0, 0}, {200, 200});
    std::vector<std::string> log;
    record(*pedal->addComponent<EventTrigger>(), log, "pedal");
    auto label = element("Label", pedal, {0, 0}, {100, 40});
    label->addComponent<Text>()->text = "GO";

    // The label's text takes the press and hands it to the trigger above it.
    auto r = ui->pointerDown(3, screenPoint({0, 0}));
    EXPECT_EQ(r.hit.get(), label.get());
    EXPECT_EQ(r.target.get(), pedal.get());
    EXPECT_TRUE(ui->isPressing(*pedal));
    // The pedal reaches 100 from the centre, so 500 is well off it: the trigger still gets its up,
    // but no click.
    r = ui->pointerUp(3, screenPoint({500, 0}));
    EXPECT_FALSE(r.clicked);
    EXPECT_EQ(log, (std::vector<std::string>{"pedal down", "pedal up"}));

    log.clear();
    ui->press("/Canvas/Pedal");
    engine.frame(1.0 / 60);
    // The press is held across a frame without a repeated down.
    EXPECT_EQ(log, (std::vector<std::string>{"pedal down"}));
    EXPECT_TRUE(ui->release("/Canvas/Pedal").clicked);
    EXPECT_EQ(log, (std::vector<std::string>{"pedal down", "pedal up", "pedal click"}));
}

TEST_F(UiFixture, TwoTouchesPressTwoControls) {
    auto root = canvas();
    std::vector<std::string> log;
    record(*imageElement("Brake", root, {-300, 0})->addComponent<EventTrigger>(), log, "brake");
    record(*imageElement("Throttle", root, {300, 0})->addComponent<EventTrigger>(), log, "throttle");

    engine.input().setTouch(1, screenPoint({-300, 0}), true);
    engine.frame(1.0 / 60);
    // Touch 1 is not set again and must stay down while the second finger lands.
    engine.input().setTouch(2, screenPoint({300, 0}), true);
    engine.frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"brake down", "throttle down"}));

    engine.input().setTouch(1, screenPoint({-300, 0}), false);
    engine.frame(1.0 / 60);
    // The extra frame shows that the release is reported once, and that the throttle's press
    // outlives the other finger's.
    engine.frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"brake down", "throttle down", "brake up", "brake click"}));
    EXPECT_TRUE(ui->isPressing(*GameObject::find("/Canvas/Throttle")));
}

TEST_F(UiFixture, MouseClickWithinOneFrame) {
    auto root = canvas();
    int clicks = 0;
    button("Play", root, clicks, {200, -100});
    engine.input().setMousePosition(screenPoint({200, -100}));
    engine.input().setMouseButton(0, true);
    // Down and up both come before the frame. Looking only at the button's state during the frame
    // would find it up and miss the click.
    engine.input().setMouseButton(0, false);
    engine.frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DescribeReportsWhatTheConsoleAsks) {
    auto root = canvas();
    auto panel = element("Panel", root, {0, 0}, {600, 400});
    panel->addComponent<CanvasGroup>()->alpha = 0.5f;
    auto bar = imageElement("Bar", panel, {100, 50}, {200, 20});
    auto image = bar->getComponent<Image>();
    image->color = {1, 0, 0, 0.5f};
    image->setFillAmount(0.25f);
    ASSERT_TRUE(image->loadSprite("Images/ActiveLevel"));

    const UiDescription d = ui->describe(*bar);
    ASSERT_TRUE(d.rect);
    EXPECT_EQ(*d.rect, glm::vec4(640 + 100 - 100, 360 - 50 - 10, 200, 20));
    // The image's own alpha 0.5 times the group's 0.5. The JSON colour below keeps the image's own
    // 0.5, without the group's share.
    EXPECT_FLOAT_EQ(d.alpha, 0.25f);
    EXPECT_EQ(d.fill, 0.25f);
    EXPECT_EQ(d.sprite, "Images/ActiveLevel");
    EXPECT_TRUE(d.raycastTarget);
    EXPECT_TRUE(d.interactable);
    const auto j = d.toJson();
    EXPECT_EQ(j["rect"], nlohmann::json::array({640, 300, 200, 20}));
    EXPECT_EQ(j["color"], nlohmann::json::array({1.0, 0.0, 0.0, 0.5}));
    // The panel has no image, so its sprite is null in the JSON.
    EXPECT_TRUE(ui->describe(*panel).toJson()["sprite"].is_null());
}
