#include "UiFixture.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

// Content binds the UI types by name, and the layout is in place as soon as the scene exists:
// the game's start code reads entry positions before any frame has run.
TEST_F(UiFixture, MenuFromContentIsLaidOutBeforeTheFirstFrame) {
    ASSERT_TRUE(engine.loadSceneNow(KICKSTAND_TEST_DATA "/LevelList.json"));
    auto entry1 = GameObject::find("/Canvas/Levels/Viewport/Content/Entry1");
    ASSERT_TRUE(entry1);
    // The list's top is 20 under the view's top (y 125 in canvas space); entries are 100 high, 10 apart.
    EXPECT_EQ(entry1->transform().position(), glm::vec3(640, 360 + 125 - 20 - 110 - 50, 0));
    EXPECT_EQ(ui->describe(*entry1).sprite, "Images/ActiveLevel");
    EXPECT_FALSE(ui->describe(*entry1).interactable);
    EXPECT_EQ(ui->describe(*GameObject::find("/Canvas/FuelBar")).fill, 1.0f);
    EXPECT_EQ(ui->describe(*GameObject::find("/Canvas/FuelBar")).rect, glm::vec4(20, 20, 200, 24));
    auto scroll = GameObject::find("/Canvas/Levels")->getComponent<ScrollRect>();
    EXPECT_FLOAT_EQ(scroll->content->size().y, 20 + 2 * 100 + 10);

    // What the renderer gets: the list clipped to its viewport, then the button and its label on top.
    const auto lists = ui->drawLists();
    ASSERT_EQ(lists.size(), 1u);
    const auto& items = lists.front().items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].clip, glm::vec4(490, 235, 300, 250));
    EXPECT_NE(items[1].sprite, nullptr);
    EXPECT_EQ(items[3].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[3].glyphs.size(), 2u);
    EXPECT_NE(items[3].boldFont, nullptr);
    EXPECT_TRUE(items[3].glyphs.front().bold);
    EXPECT_EQ(items[4].fillAmount, 1.0f);

    // The label takes the press for its button: the trigger fires on the way down, the click on the way up.
    auto r = ui->click("/Canvas/Go");
    EXPECT_EQ(r.hit.get(), GameObject::find("/Canvas/Go/Label").get());
    EXPECT_TRUE(r.clicked);
    EXPECT_FALSE(GameObject::find("/Canvas/Levels")->activeSelf());
    EXPECT_FALSE(GameObject::find("/Canvas/FuelBar")->activeSelf());
    EXPECT_EQ(GameObject::find("/Canvas/Go/Label")->getComponent<Text>()->runs().front().style.bold, true);
}
