/*
 * Tests where the layout puts elements, mostly as screen rects with y growing downwards, while
 * anchored positions grow upwards. Tests build a small tree, change fields or the hierarchy, and
 * then let a rebuild, a frame or a query bring the layout up to date before comparing. The scroll
 * tests share one list built in SetUp, and their expected numbers follow from its padding, spacing
 * and entry height. Several tests leave out the explicit rebuild on purpose, since the query
 * itself has to notice the change.
 */
#include "UiFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// An element without a screen rect comes back as four times -1, which matches none of the expected
// rects, so the comparison fails with readable values and no empty optional is dereferenced.
glm::vec4 rectOf(UiSystem& ui, const Ref<GameObject>& go) { return ui.screenRect(go->transform()).value_or(glm::vec4(-1)); }

}  // namespace

TEST_F(UiFixture, CanvasScalesFromTheReferenceResolution) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
        bool expand = false;
    };
    // The scale is drawn from two ratios, screen width to 1280 and screen height to 720. For 2340
    // x 1080 they are 1.83 and 1.5, and expanding takes 1.5 whatever the match value says. For
    // 1280 x 1440 they are 1 and 2, and a match of 0.5 gives 1^0.5 * 2^0.5 = 1.414, not the plain
    // average 1.5.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        // Expanding: the smaller ratio, so the canvas keeps at least 1280 x 720 units.
        {{720, 1280}, 0.5f, 0.5625f, true},
        {{2340, 1080}, 0.5f, 1.5f, true},
        {{2560, 1440}, 0.0f, 2.0f, true},
        {{2560, 1440}, 0.5f, 2.0f},
        {{1280, 1440}, 0.0f, 1.0f},             // by width
        {{1280, 1440}, 1.0f, 2.0f},             // by height
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)},  // halfway on a log scale
    };
    auto root = canvas();
    auto c = root->getComponent<Canvas>();
    auto corner = element("Corner", root, {0, 0}, {100, 50});
    auto rt = corner->getComponent<RectTransform>();
    // With anchors and pivot all at (1, 1) and no offset, the element's own top right corner sits
    // on the canvas corner. Its left edge is then the screen width less 100 scaled units, which
    // goes wrong if either the scale or the canvas size is off.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};  // the top right corner of the screen
    for (const auto& k : cases) {
        c->matchWidthOrHeight = k.match;
        c->expand = k.expand;
        // No rebuild follows: the scale factor, the canvas size and the rect below must all answer
        // for the new screen straight away.
        ui->setScreenSize(k.screen);
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-5f);
        // The canvas is sized in its own units, so its height times the scale gives back the
        // screen height: 1280 / 0.5625 is about 2275.6 units on the tall screen.
        EXPECT_NEAR(root->getComponent<RectTransform>()->size().y * k.scale, k.screen.y, 1e-3f);
        const glm::vec4 r = rectOf(*ui, corner);
        EXPECT_NEAR(r.x, k.screen.x - 100 * k.scale, 1e-3f);
        EXPECT_NEAR(r.y, 0, 1e-3f);
        EXPECT_NEAR(r.w, 50 * k.scale, 1e-3f);
    }
}

TEST_F(UiFixture, AnchorsPivotAndSize) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        glm::vec4 screen;
    };
    // First row: the anchor is the screen's middle (640, 360); 10 right and 20 up gives (650,
    // 340), and taking off half of 100 x 50 leaves (600, 315). In the stretched row sizeDelta is
    // added to the parent's size, so -20 and -40 turn 1280 x 720 into 1260 x 680, with half of the
    // difference on each side.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {600, 315, 100, 50}},
        {"bottom left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {5, 665, 100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
    };
    auto root = canvas();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto go = element(k.name, root);
        auto rt = go->getComponent<RectTransform>();
        rt->anchorMin = k.anchorMin;
        rt->anchorMax = k.anchorMax;
        rt->pivot = k.pivot;
        rt->anchoredPosition = k.anchored;
        rt->sizeDelta = k.sizeDelta;
        EXPECT_EQ(rectOf(*ui, go), k.screen);
    }
}

TEST_F(UiFixture, MovingTheTransformMovesTheAnchoredPosition) {
    auto root = canvas();
    auto panel = element("Panel", root, {0, 0}, {400, 400});
    auto marker = element("Marker", panel, {0, 0}, {10, 10});
    auto target = element("Target", panel, {-120, 80}, {30, 30});
    // Transform positions are a result of the layout pass, so it runs before the target's position
    // is copied to the marker.
    ui->rebuild();

    marker->transform().setPosition(target->transform().position());
    // Here the transform is the input: the pass turns the new position into an anchored one,
    // (-120, 80) from the panel's centre, and must not put the marker back at its old (0, 0).
    ui->rebuild();
    EXPECT_EQ(marker->getComponent<RectTransform>()->anchoredPosition, glm::vec2(-120, 80));
    EXPECT_EQ(marker->transform().position(), target->transform().position());

    // The panel moving takes the marker along; its anchored position stays.
    panel->getComponent<RectTransform>()->anchoredPosition = {50, 0};
    ui->rebuild();
    EXPECT_EQ(marker->getComponent<RectTransform>()->anchoredPosition, glm::vec2(-120, 80));
    EXPECT_EQ(rectOf(*ui, marker), glm::vec4(640 + 50 - 120 - 5, 360 - 80 - 5, 10, 10));
}

// A scroll view of five entries 100 high, 10 apart, under 20 of padding at the top; the content
// is anchored to the viewport's top and grows with its entries.
class ScrollListTest : public UiFixture {
protected:
    // Builds the tree from the outside in: the view with the ScrollRect, a masked viewport of the
    // same size, then the content with its group and fitter. The scroll gets its content and
    // viewport references last, once both exist, and the closing rebuild gives the tests finished
    // sizes to read.
    void SetUp() override {
        auto root = canvas();
        view = element("Levels", root, {0, 0}, {300, 250});
        scroll = view->addComponent<ScrollRect>();
        scroll->horizontal = false;
        auto viewport = element("Viewport", view, {0, 0}, {300, 250});
        viewport->addComponent<RectMask>();
        auto content = element("Content", viewport, {0, 0}, {300, 0});
        auto rt = content->getComponent<RectTransform>();
        // Anchored along the viewport's whole top edge with a zero sizeDelta, the content is as
        // wide as the viewport, 300. The pivot on its own top edge makes added height extend
        // downwards.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 0};
        auto list = content->addComponent<VerticalLayoutGroup>();
        list->padding.top = 20;
        list->spacing = 10;
        // The entries are made 80 wide but come out 300 wide, because the group sets their width.
        list->childControlWidth = true;
        // The height comes from the group's preferred size: 20 + 5 * 100 + 4 * 10 = 560.
        content->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 5; ++i) {
            int unused = 0;
            entries.push_back(button("Entry" + std::to_string(i), content, unused, {0, 0}, {80, 100})->gameObject().self());
            // The helper's listener holds a reference to `unused`, which ends with this loop pass.
            // It has to go before a test can click the entry; tests that count clicks add their
            // own listener.
            entries.back()->getComponent<Button>()->onClick.removeAllListeners();
        }
        scroll->content = rt;
        scroll->viewport = viewport->getComponent<RectTransform>();
        ui->rebuild();
    }

    Ref<GameObject> view;
    Ref<ScrollRect> scroll;
    std::vector<Ref<GameObject>> entries;
};

TEST_F(ScrollListTest, VerticalListLaysOutTopToBottom) {
    const float top = 360 - 125;  // the viewport's top edge on screen
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rectOf(*ui, entries[i]), glm::vec4(640 - 150, top + 20 + 110 * i, 300, 100));
    }
    EXPECT_FLOAT_EQ(scroll->content->size().y, 20 + 5 * 100 + 4 * 10);
    // 1 is the top of the list and 0 its end.
    EXPECT_EQ(scroll->normalizedPosition().y, 1.0f);

    // Past the viewport, the mask keeps the lower entries from taking presses.
    EXPECT_EQ(ui->raycast({640, top + 20 + 110 * 1 + 50}).get(), entries[1].get());
    // Entry 3 spans y 585 to 685 on screen, while the viewport ends at 485. The point at 635 lies
    // inside the entry's rect, so only the mask can turn it away.
    EXPECT_FALSE(ui->raycast({640, top + 20 + 110 * 3 + 50}));
}

TEST_F(ScrollListTest, ShowingAnEntryPutsItAtTheContentsAnchor) {
    auto content = scroll->content;
    // Subtracting the content's current offset leaves its anchor point in the view's space, the
    // place where the content would sit at offset (0, 0). It does not move while the list scrolls,
    // so one value serves each pass of the loop.
    const glm::vec3 anchorBefore = view->transform().inverseTransformPoint(content->transform().position()) -
                                   glm::vec3(content->anchoredPosition, 0.0f);
    // Forward, back to the first, then on to the last: the answer must not depend on how far the
    // list is scrolled already.
    for (int i : {3, 0, 4}) {
        SCOPED_TRACE(i);
        UiSystem::forceUpdateCanvases();
        // It is the entry's centre that lands on the anchor. For entry 3 that is 20 + 3 * 110 + 50
        // = 400 below the content's top, so the offset becomes 400. This is more than the 310 at
        // which dragging stops, and the forced update that follows must leave it alone.
        content->anchoredPosition = scroll->anchoredPositionShowing(entries[i]->transform());
        UiSystem::forceUpdateCanvases();
        const glm::vec3 at = view->transform().inverseTransformPoint(entries[i]->transform().position());
        EXPECT_NEAR(at.x, anchorBefore.x, 1e-3f);
        EXPECT_NEAR(at.y, anchorBefore.y, 1e-3f);
    }
}

TEST_F(ScrollListTest, NormalizedPositionAndDragStayInTheList) {
    // What the list can travel: 560 of content less 250 of viewport, so 310.
    const float range = scroll->content->size().y - 250;
    scroll->setNormalizedPosition({0, 0});
    EXPECT_NEAR(scroll->content->anchoredPosition.y, range, 1e-3f);
    scroll->setNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-5f);

    // A finger dragging up far past the end stops at the bottom, and does not click.
    int clicks = 0;
    entries[1]->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
    // Back at the top, so that the drag has the full 310 to go before it meets the end.
    scroll->setNormalizedPosition({0, 1});
    const glm::vec2 start{640, 360 - 125 + 20 + 110 + 50};
    ui->pointerDown(7, start);
    // Screen y shrinks upwards, so the finger goes from 415 to -1585, far more than the 310 there
    // is to scroll.
    ui->pointerMove(7, start - glm::vec2(0, 2000));
    EXPECT_FALSE(ui->pointerUp(7, start - glm::vec2(0, 2000)).clicked);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiFixture, GridFillsRowsFromTheUpperLeft) {
    auto root = canvas();
    auto grid = element("Grid", root, {0, 0}, {330, 400});
    auto g = grid->addComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->padding.left = 10;
    g->padding.top = 10;
    std::vector<Ref<GameObject>> cells;
    // The cells are made 100 x 100; the grid's cellSize replaces that with 100 x 50.
    for (int i = 0; i < 4; ++i) cells.push_back(element("Cell" + std::to_string(i), grid));
    ui->rebuild();
    // 320 wide inside the padding: three columns of 100 with 10 between them.
    const float left = 640 - 165 + 10, top = 360 - 200 + 10;
    EXPECT_EQ(rectOf(*ui, cells[0]), glm::vec4(left, top, 100, 50));
    EXPECT_EQ(rectOf(*ui, cells[2]), glm::vec4(left + 220, top, 100, 50));
    // Three columns need 3 * 100 + 2 * 10 = 320, exactly the width there is, so an exact fit must
    // not lose a column. The fourth cell starts the second row, 50 + 5 below the first.
    EXPECT_EQ(rectOf(*ui, cells[3]), glm::vec4(left, top + 55, 100, 50));
}

// Hidden panels are left out of the layout pass; shown again, a panel is laid out anew before a
// finger or the renderer sees it.
TEST_F(UiFixture, APanelShownAgainIsLaidOutBeforeItIsClicked) {
    auto root = canvas();
    auto panel = element("Panel", root, {0, 0}, {400, 400});
    auto g = panel->addComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    int firstClicks = 0, secondClicks = 0;
    button("First", panel, firstClicks);
    auto second = button("Second", panel, secondClicks);
    ui->rebuild();
    panel->setActive(false);
    engine.frame(1.0 / 60.0);

    // Changed while the panel is hidden and out of the layout pass, so the change has to be picked
    // up once the panel is shown.
    g->cellSize = {200, 80};
    panel->setActive(true);
    const glm::vec4 expected(640 - 200 + 200, 360 - 200, 200, 80);
    // Neither a rebuild nor a frame has run since the panel came back, so asking for the rect must
    // itself bring the layout up to date.
    EXPECT_EQ(rectOf(*ui, second->gameObject().self()), expected);
    // The point is (790, 220). By the old cell size the second button covered only x 540 to 640
    // and y 160 to 210, so a press judged by stale rects would miss it.
    const auto down = ui->pointerDown(1, {expected.x + 150, expected.y + 60});
    EXPECT_EQ(down.target.get(), &second->gameObject());
    EXPECT_TRUE(ui->pointerUp(1, {expected.x + 150, expected.y + 60}).clicked);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);
}

// An element pinned to its parent's top right corner follows its own parent, wherever the pass met
// that parent: after a sibling's subtree, past a hidden one, or through a plain object without a rect.
TEST_F(UiFixture, PinnedElementsFollowTheirOwnParent) {
    auto pinned = [&](const std::string& name, const Ref<GameObject>& parent) {
        auto go = element(name, parent, {0, 0}, {10, 10});
        auto rt = go->getComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
        return go;
    };
    auto root = canvas();
    auto panel = element("Panel", root, {0, 0}, {400, 300});
    auto small = element("Small", panel, {-100, 50}, {100, 40});
    auto smallCorner = pinned("SmallCorner", small);
    auto hidden = element("Hidden", panel, {100, -50}, {60, 60});
    pinned("HiddenCorner", hidden);
    // Hidden sits between Small and PanelCorner among the panel's children, so the pass skips a
    // subtree and must still measure the next sibling against the panel.
    hidden->setActive(false);
    auto panelCorner = pinned("PanelCorner", panel);
    // Holder has no RectTransform. Its pinned child measures against the nearest rect above, the
    // panel, and so shares the place of PanelCorner.
    auto holder = GameObject::create("Holder", &panel->transform());
    auto holderCorner = pinned("HolderCorner", holder);
    engine.frame(1.0 / 60.0);

    // The panel covers x 440 to 840 and y 210 to 510, so a 10 x 10 element in its top right corner
    // starts at (830, 210). Small covers x 490 to 590 from y 290, which gives (580, 290).
    const std::pair<Ref<GameObject>, glm::vec4> expected[] = {
        {smallCorner, {580, 290, 10, 10}},
        {panelCorner, {830, 210, 10, 10}},
        {holderCorner, {830, 210, 10, 10}},
    };
    for (const auto& [go, rect] : expected) {
        SCOPED_TRACE(go->name);
        EXPECT_EQ(rectOf(*ui, go), rect);
    }
}

// A list of three entries 100 high, sized by a fitter and stacked by a group. Mid-game the list's
// parts change, then the entries shrink to 50 by their fields; the next frame shows both.
TEST_F(UiFixture, ChangesToTheLayoutPartsShowInTheNextFrames) {
    struct Case {
        const char* name;
        std::function<void(GameObject& content, std::vector<Ref<GameObject>>& entries)> change;
        float height;   // of the list
        float lastTop;  // the last entry's top below the list's top
    };
    // Heights and tops are those after the entries shrink to 50. With the fitter gone the list
    // keeps its 300 while the group still stacks, so the last top is 2 * 50 = 100. With the group
    // gone nothing restacks: the last entry keeps its centre 250 below the list's top, and at half
    // its height its top moves to 250 - 25 = 225.
    const Case cases[] = {
        {"as it was", [](GameObject&, auto&) {}, 150, 100},
        {"fitter disabled", [](GameObject& c, auto&) { c.getComponent<ContentSizeFitter>()->setEnabled(false); }, 300, 100},
        {"fitter destroyed", [](GameObject& c, auto&) { Object::destroy(c.getComponent<ContentSizeFitter>()); }, 300, 100},
        {"group disabled", [](GameObject& c, auto&) { c.getComponent<VerticalLayoutGroup>()->setEnabled(false); }, 300, 225},
        {"group destroyed", [](GameObject& c, auto&) { Object::destroy(c.getComponent<VerticalLayoutGroup>()); }, 300, 225},
        {"middle entry hidden", [](GameObject&, auto& e) { e[1]->setActive(false); }, 100, 50},
        {"an entry added", [](GameObject& c, auto&) {
             // The extra entry is not in `entries`, so it stays 100 high when the others shrink: 3
             // * 50 + 100 = 250. It comes after them and leaves the last top at 100.
             auto extra = GameObject::create("Extra", &c.transform());
             extra->addComponent<RectTransform>()->sizeDelta = {300, 100};
         }, 250, 100},
        {"first entry made the last", [](GameObject&, auto& e) { e[0]->transform().setAsLastSibling(); }, 150, 50},
        {"first entry taken out", [](GameObject& c, auto& e) { e[0]->transform().setParent(c.transform().parent()); }, 100, 50},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto root = canvas();
        auto content = element("Content", root, {0, 0}, {300, 0});
        auto rt = content->getComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
        content->addComponent<VerticalLayoutGroup>();
        content->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        std::vector<Ref<GameObject>> entries;
        for (int i = 0; i < 3; ++i) entries.push_back(element("Entry" + std::to_string(i), content, {0, 0}, {300, 100}));
        engine.frame(1.0 / 60.0);
        // Every case must start from a list that was really fitted, or the 300 expected of a
        // stopped fitter would prove nothing.
        ASSERT_FLOAT_EQ(rt->size().y, 300);

        k.change(*content, entries);
        // The change gets a frame of its own, so the shrinking below has to be noticed by itself,
        // in a layout that has already settled after the change.
        engine.frame(1.0 / 60.0);
        for (auto& e : entries) e->getComponent<RectTransform>()->sizeDelta.y = 50;
        engine.frame(1.0 / 60.0);
        EXPECT_FLOAT_EQ(rt->size().y, k.height);
        // Measured from the list's top, so the list's own place on the screen does not matter.
        EXPECT_FLOAT_EQ(rectOf(*ui, entries[2]).y - rectOf(*ui, content).y, k.lastTop);
        Object::destroy(root);
        // Runs a frame after the destroy, before the next case builds another canvas of the same
        // name.
        engine.frame(1.0 / 60.0);
    }
}
