#include "ShopFixture.h"

#include "game/economy/shop/ShopCounter.h"
#include "game/economy/shop/ShopPanel.h"

// A hidden panel with one tab per list and a row per entry, and a counter in the world.
class ShopPanelTest : public ShopTest {
protected:
    ShopPanelTest() {
        auto root = object("ShopPanel", {}, false);
        panel = root->addComponent<game::ShopPanel>();
        for (int tab = 0; tab < 3; ++tab) panel->tabs.push_back(object("Tab" + std::to_string(tab), root));
        for (auto* rows : {&panel->weaponRows, &panel->maintenanceRows, &panel->campRows})
            for (int i = 0; i < 2; ++i) rows->push_back({label(), label()});
        counter = object("Counter");
        counter->addComponent<game::ShopCounter>();
        frames(1);
    }
    static engine::Ref<engine::Text> label() {
        auto text = object("Label")->addComponent<engine::Text>();
        text->text = "stale";
        return text;
    }
    bool open() const { return panel->gameObject().activeSelf(); }

    engine::Ref<game::ShopPanel> panel;
    engine::Ref<engine::GameObject> counter;
};

// Using the counter opens the panel on its first tab with the lists' names and prices, and the
// game waits; a refused purchase keeps it open and frozen, a purchase closes it and runs the game.
TEST_F(ShopPanelTest, TheCounterOpensThePanelWhichClosesOncePurchaseHandsControlBack) {
    counter->sendMessage("PickUpItem");
    ASSERT_TRUE(open());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(fpsCanvas->activeSelf());
    EXPECT_EQ(panel->weaponRows[1].nameText->text, "Gun");
    EXPECT_EQ(panel->weaponRows[1].priceText->text, "60");
    EXPECT_EQ(panel->maintenanceRows[1].nameText->text, "Fuel Can");
    EXPECT_EQ(panel->campRows[0].priceText->text, "25");
    EXPECT_TRUE(panel->tabs[0]->activeSelf());
    EXPECT_FALSE(panel->tabs[1]->activeSelf());
    panel->ShowTab(2);
    EXPECT_FALSE(panel->tabs[0]->activeSelf());
    EXPECT_TRUE(panel->tabs[2]->activeSelf());

    setCash(20);
    panel->BuyCamp(0);
    EXPECT_TRUE(open()) << "25 is more than 20";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    panel->BuyCamp(1);
    EXPECT_FALSE(open());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(fpsCanvas->activeSelf());
    EXPECT_EQ(cash(), 10);
}

// Closing without buying gives control back; a row beyond its list shows nothing.
TEST_F(ShopPanelTest, ClosingGivesControlBackAndRowsBeyondTheListAreBlank) {
    shop->campItems.pop_back();
    counter->sendMessage("PickUpItem");
    EXPECT_EQ(panel->campRows[1].nameText->text, "");
    EXPECT_EQ(panel->campRows[1].priceText->text, "");
    panel->Close();
    EXPECT_FALSE(open());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(fpsCanvas->activeSelf());
    EXPECT_EQ(cash(), 100);
}
