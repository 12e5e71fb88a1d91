#include "ShopFixture.h"

#include <functional>

namespace {

// One purchase of each kind, with what it costs and how it shows in the hands.
struct Purchase {
    const char* name;
    int price;
    std::function<void(game::ShopManager&)> buy;
};

std::vector<Purchase> oneOfEachKind() {
    return {{"weapon", 30, [](game::ShopManager& s) { s.BuyWeaponItem(0); }},
            {"maintenance", 4, [](game::ShopManager& s) { s.BuyMaintenanceItem(1); }},
            {"camp", 25, [](game::ShopManager& s) { s.BuyCampItem(0); }}};
}

}  // namespace

TEST_F(ShopTest, TheShopHandsItselfToTheLevelManagerAndTakesItBack) {
    EXPECT_EQ(levelManager->_shopManager.get(), shop.get());
    EXPECT_EQ(shop->_levelManager.get(), levelManager.get());
}

// A balance equal to the price is enough and leaves 0; the ledger's popups read "-price" and "+0",
// and the game runs again with the on-foot controls shown.
TEST_F(ShopTest, CashEqualToThePriceBuysEachKindAndLeavesNothing) {
    for (const Purchase& p : oneOfEachKind()) {
        SCOPED_TRACE(p.name);
        setCash(p.price);
        openShop();
        const std::size_t mark = audio_->logMark();
        p.buy(*shop);
        EXPECT_EQ(cash(), 0);
        EXPECT_EQ(ledger->animCashText->text, "-" + std::to_string(p.price));
        EXPECT_EQ(ledger->animXPText->text, "+0");
        EXPECT_TRUE(ledger->cashAnimObj->activeSelf());
        EXPECT_TRUE(ledger->xpAnimObj->activeSelf());
        EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Click", "Cash"}));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(fpsCanvas->activeSelf());
        settle();
    }
    EXPECT_EQ(weapons->currentWeapon, 1) << "the bought weapon is drawn";
    EXPECT_TRUE(carrying(2)) << "the camp item bought last is in the hands";
    EXPECT_EQ(activeModels(), 1);
    EXPECT_EQ(levelManager->currentPickUpID, 3);
    EXPECT_EQ(instructionText->text, "text 10");
}

// One below the price: the click, then the error cue; cash, lists, hands and the freeze stay.
TEST_F(ShopTest, CashOneBelowThePriceIsRefusedWithTheErrorCueAndChangesNothing) {
    for (const Purchase& p : oneOfEachKind()) {
        SCOPED_TRACE(p.name);
        setCash(p.price - 1);
        openShop();
        const std::size_t mark = audio_->logMark();
        p.buy(*shop);
        frames(5);
        EXPECT_EQ(cash(), p.price - 1);
        EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Click", "Error"}));
        EXPECT_FALSE(shop->isWeaponItemBaughted());
        EXPECT_FALSE(weapon(1).owned);
        EXPECT_EQ(activeModels(), 0);
        EXPECT_FALSE(levelManager->isHandNotEmpty);
        EXPECT_EQ(levelManager->currentPickUpID, -1);
        EXPECT_FALSE(ui->ThrowButton->activeSelf());
        EXPECT_FALSE(ledger->cashAnimObj->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the panel stays open, the game frozen";
    }
}

// A bought weapon bought again is charged again and stays owned.
TEST_F(ShopTest, BuyingTheSameWeaponTwiceChargesTwice) {
    setCash(130);
    shop->BuyWeaponItem(1);
    settle();
    shop->BuyWeaponItem(1);
    settle();
    EXPECT_EQ(cash(), 130 - 2 * 60);
    EXPECT_TRUE(shop->IsWeaponBaughted(1));
    EXPECT_FALSE(shop->IsWeaponBaughted(0));
    EXPECT_TRUE(weapon(2).owned);
    EXPECT_EQ(weapons->currentWeapon, 2);
    setCash(59);
    shop->BuyWeaponItem(1);
    EXPECT_EQ(cash(), 59) << "owning it does not make it free";
}

// A fuel can bought while an almost empty oil can is carried, and a fuel can left lying about,
// leave exactly one full fuel can in the hands.
TEST_F(ShopTest, TheFuelCanReplacesWhatIsInTheHands) {
    levelManager->EnablePickableObject(0);
    cans[0]->quantity = 0.5f;
    levelManager->isHandNotEmpty = true;
    levelManager->currentPickUpID = 0;
    auto lying = object("LyingFuelCan");
    lying->addComponent<game::Pickable>()->pickableIndex = 1;
    refs->dropObjects.push_back(lying);
    cans[1]->quantity = 1.0f;

    shop->BuyMaintenanceItem(1);
    frames(1);
    EXPECT_TRUE(carrying(1));
    EXPECT_EQ(activeModels(), 1);
    EXPECT_FLOAT_EQ(cans[1]->quantity, 4.0f);
    EXPECT_EQ(levelManager->currentPickUpID, 1);
    EXPECT_TRUE(levelManager->isHandNotEmpty);
    EXPECT_TRUE(ui->ThrowButton->activeSelf());
    EXPECT_TRUE(refs->dropObjects.empty());
    EXPECT_FALSE(lying) << "the lying fuel can is gone";
    EXPECT_EQ(cash(), 96);
}

// A can entry whose index is not its place in the list only clicks: nothing is charged or carried.
TEST_F(ShopTest, AMaintenanceEntryWhoseIndexIsNotItsPlaceCannotBeBought) {
    shop->maintenanceItems[1].itemIndex = 0;
    engine::LogCapture log;
    const std::size_t mark = audio_->logMark();
    shop->BuyMaintenanceItem(1);
    frames(1);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Click"}));
    EXPECT_EQ(cash(), 100);
    EXPECT_EQ(activeModels(), 0);
    EXPECT_FALSE(levelManager->isHandNotEmpty);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "maintenanceItems entry 1 (Fuel Can) names item 0"));
}

// Places outside a list, and a can without its carried model, are refused before any charge.
TEST_F(ShopTest, PurchasesThatCannotBeHandedOverChargeNothing) {
    engine::LogCapture log;
    const std::size_t mark = audio_->logMark();
    shop->BuyWeaponItem(2);
    shop->BuyMaintenanceItem(-1);
    shop->BuyCampItem(7);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);
    carried->transform().child(3)->setParent(nullptr);
    shop->BuyCampItem(1);
    shop->maintenanceItems.push_back({"Coolant", 5, 4, false, 2});
    shop->BuyMaintenanceItem(2);
    frames(1);
    EXPECT_EQ(cash(), 100);
    EXPECT_FALSE(levelManager->isHandNotEmpty);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 5);

    // Without the ledger nothing could be charged, so nothing is handed over.
    engine::Object::destroy(ledger->gameObjectRef());
    frames(1);
    shop->BuyMaintenanceItem(1);
    EXPECT_EQ(activeModels(), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "nothing can be bought"));
}

// On the bike a bought can is not put in the hands, but it is paid and counted as carried.
TEST_F(ShopTest, ACanBoughtOnTheBikeStaysOutOfSight) {
    levelManager->isPlayerInCar = true;
    shop->BuyMaintenanceItem(0);
    EXPECT_EQ(activeModels(), 0);
    EXPECT_FLOAT_EQ(cans[0]->quantity, 4.0f);
    EXPECT_EQ(levelManager->currentPickUpID, 0);
    EXPECT_EQ(cash(), 80);
}
