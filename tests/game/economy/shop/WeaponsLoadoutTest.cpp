#include "ShopFixture.h"

#include "game/economy/shop/WeaponSelection.h"

#include <glm/vec3.hpp>

// With nothing bought the weapons button stays hidden: after the start, and after every switch,
// whoever started it (the kit's own next-weapon included).
TEST_F(ShopTest, WithNothingBoughtTheWeaponsButtonStaysHidden) {
    EXPECT_FALSE(ui->WeaponsButton->activeSelf());
    weapon(3).owned = true;  // a weapon a mission grants is no shop weapon
    for (int number : {3, 0}) {
        ui->WeaponsButton->setActive(true);
        weapons->selectWeaponLocaly(number);
        settle();
        EXPECT_EQ(weapons->currentWeapon, number);
        EXPECT_FALSE(ui->WeaponsButton->activeSelf()) << "after the switch to " << number;
    }
    ui->WeaponsButton->setActive(true);
    weapons->NextWeapon();
    settle();
    EXPECT_EQ(weapons->currentWeapon, 3);
    EXPECT_FALSE(ui->WeaponsButton->activeSelf());
    EXPECT_TRUE(weapon(3).owned) << "weapons no shop entry names keep their flag";
}

// The first weapon bought shows the button, every shop weapon gets 999 rounds, and the bought one
// is drawn at once; the button then stays through later switches.
TEST_F(ShopTest, TheFirstWeaponBoughtIsOwnedLoadedAndDrawn) {
    EXPECT_EQ(weapon(1).ammo, 999);
    EXPECT_EQ(weapon(2).ammo, 999) << "bought or not";
    EXPECT_EQ(weapon(3).ammo, 0);
    weapon(1).ammo = 5;
    shop->BuyWeaponItem(0);
    EXPECT_TRUE(ui->WeaponsButton->activeSelf());
    EXPECT_TRUE(weapon(1).owned);
    EXPECT_FALSE(weapon(2).owned);
    EXPECT_EQ(weapon(1).ammo, 999);
    EXPECT_TRUE(weapons->switching());
    settle();
    EXPECT_EQ(weapons->currentWeapon, 1);
    EXPECT_TRUE(weapon(1).gameObject().activeSelf());
    weapons->selectWeaponLocaly(0);
    settle();
    EXPECT_TRUE(ui->WeaponsButton->activeSelf());
}

class WeaponWheelTest : public ShopTest {
protected:
    WeaponWheelTest() {
        wheel = object("WeaponWheel", {}, false);
        selection = wheel->addComponent<game::WeaponSelection>();
        selection->weaponCircle = object("Ring", wheel);
        for (int i = 0; i < 4; ++i) selection->weaponOrders.push_back(object("Slot" + std::to_string(i), wheel));
    }
    void showWheel() {
        wheel->setActive(false);
        wheel->setActive(true);
    }
    bool slotShown(int i) const { return selection->weaponOrders[static_cast<std::size_t>(i)]->activeSelf(); }

    engine::Ref<engine::GameObject> wheel;
    engine::Ref<game::WeaponSelection> selection;
};

// The wheel shows the slots of the owned weapons and turns its ring 60 degrees per number to the
// weapon in hand: 180 with weapon 3.
TEST_F(WeaponWheelTest, TheWheelShowsOwnedSlotsAndTurnsTheRingToTheWeaponInHand) {
    weapon(3).owned = true;
    weapons->selectWeaponLocaly(3);
    settle();
    showWheel();
    EXPECT_EQ(selection->currentWeapon, 3);
    EXPECT_NEAR(selection->weaponCircle->transform().localEulerAngles().z, 180.0f, 1e-3f);
    EXPECT_TRUE(slotShown(0));
    EXPECT_FALSE(slotShown(1));
    EXPECT_FALSE(slotShown(2));
    EXPECT_TRUE(slotShown(3));

    shop->BuyWeaponItem(1);
    settle();
    showWheel();
    EXPECT_TRUE(slotShown(2));
    EXPECT_NEAR(selection->weaponCircle->transform().localEulerAngles().z, 120.0f, 1e-3f);
}

// An unowned slot is silent and switches nothing; the empty hands always answer; the weapon in
// hand only clicks and does not restart the switch.
TEST_F(WeaponWheelTest, ChoosingOnTheWheel) {
    shop->BuyWeaponItem(0);
    settle();
    showWheel();
    std::size_t mark = audio_->logMark();
    selection->selectWeaponLocaly(2);
    selection->selectWeaponLocaly(9);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_FALSE(weapons->switching());

    mark = audio_->logMark();
    selection->selectWeaponLocaly(1);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Click"}));
    EXPECT_FALSE(weapons->switching()) << "weapon 1 is already in hand";

    mark = audio_->logMark();
    selection->selectWeaponLocaly(0);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Click"}));
    EXPECT_TRUE(weapons->switching());
    settle();
    EXPECT_EQ(weapons->currentWeapon, 0);
}
