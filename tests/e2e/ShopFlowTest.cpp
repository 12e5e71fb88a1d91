// The shop on the real binary, driven through the console as a player's clicks would: get off the
// bike, open the shop from the on-foot HUD, buy a fuel can and a weapon, see them in hand, pick the
// weapon on the wheel, and lose the weapon when the mission restarts.
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

const std::string kShop = "/ShopPanel/Box/";
const std::string kWheel = "/WeaponWheel/";

class ShopFlow : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<GameProcess>(data_.path());
        GameProcess& g = *game_;
        ASSERT_TRUE(getOffAtTheFirstMissionsStart(g));
        ASSERT_TRUE(active(g, "/FpsCanvas/ShopButton"));
    }

    GameProcess& game() { return *game_; }
    std::string player() { return field(game(), "/ReferenceManager", "ReferenceManager", "FpsPlayer"); }
    std::string weapons() { return field(game(), "/ReferenceManager", "ReferenceManager", "fpsWeapons"); }
    void key(const std::string& name, const std::string& state) {
        game().send({{"cmd", "key"}, {"key", name}, {"state", state}});
    }
    void run(double s) { game().send({{"cmd", "seconds"}, {"s", s}}); }
    int cash() { return game().send({{"cmd", "prefs"}})["prefs"]["totalCash"]["value"].get<int>(); }
    float timeScale() { return game().send({{"cmd", "scene"}})["timeScale"].get<float>(); }
    // The kit's number of the weapon the shop's weapon entry `entry` sells.
    int weaponNumber(int entry) {
        return field(game(), "/ShopManager", "ShopManager", "weaponItems")[entry]["weaponIndex"].get<int>();
    }
    json weaponField(int number, const std::string& name) {
        const json order = field(game(), weapons(), "FpsWeapons", "weaponOrder");
        return field(game(), order.at(number).get<std::string>(), "FpsWeapon", name);
    }

    ScratchDir data_;
    std::unique_ptr<GameProcess> game_;
};

TEST_F(ShopFlow, BuyACanAndAWeaponOnFootSeeThemInHandAndLoseTheWeaponOnRestart) {
    GameProcess& g = game();
    ASSERT_EQ(cash(), 100);
    click(g, "/FpsCanvas/ShopButton");
    ASSERT_TRUE(active(g, "/ShopPanel"));
    EXPECT_EQ(timeScale(), 0.0f) << "the open shop freezes the game";
    EXPECT_FALSE(active(g, "/FpsCanvas"));
    EXPECT_EQ(text(g, kShop + "WeaponsList/Row0/Name"), "Blow Gun");
    EXPECT_EQ(text(g, kShop + "WeaponsList/Row0/Price"), "40");

    // The fuel can: 4 cash, full in the hands, and the panel gives control back.
    click(g, kShop + "MaintenanceTab");
    EXPECT_FALSE(active(g, kShop + "WeaponsList"));
    EXPECT_EQ(text(g, kShop + "MaintenanceList/Row1/Name"), "Fuel Can");
    click(g, kShop + "MaintenanceList/Row1/Buy");
    EXPECT_FALSE(active(g, "/ShopPanel"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(cash(), 96);
    EXPECT_EQ(field(g, "/LevelManager", "LevelManager", "currentPickUpID"), 1);
    const std::string fuelCan = player() + "/PickUpObjects/FuelCan";
    EXPECT_TRUE(active(g, fuelCan));
    EXPECT_FLOAT_EQ(field(g, fuelCan, "PickupObjectBehaviour", "quantity").get<float>(), 4.0f);
    EXPECT_TRUE(active(g, "/FpsCanvas/Controls/ThrowButton"));

    // The blow gun: bought, loaded and drawn; the weapons button shows.
    click(g, "/FpsCanvas/ShopButton");
    click(g, kShop + "WeaponsList/Row0/Buy");
    EXPECT_FALSE(active(g, "/ShopPanel"));
    EXPECT_EQ(cash(), 56);
    run(1.0);
    const int blowGun = weaponNumber(0);
    const int gun = weaponNumber(1);
    EXPECT_EQ(field(g, weapons(), "FpsWeapons", "currentWeapon"), blowGun);
    EXPECT_TRUE(weaponField(blowGun, "owned").get<bool>());
    EXPECT_EQ(weaponField(blowGun, "ammo"), 999);
    EXPECT_TRUE(active(g, "/FpsCanvas/Controls/WeaponsButton"));

    // The gun costs more than is left: refused, the panel stays and nothing changes; closing it
    // gives control back.
    click(g, "/FpsCanvas/ShopButton");
    click(g, kShop + "WeaponsTab");
    click(g, kShop + "WeaponsList/Row1/Buy");
    EXPECT_TRUE(active(g, "/ShopPanel"));
    EXPECT_EQ(cash(), 56);
    EXPECT_FALSE(weaponField(gun, "owned").get<bool>());
    EXPECT_EQ(timeScale(), 0.0f);
    click(g, kShop + "Close");
    EXPECT_FALSE(active(g, "/ShopPanel"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(active(g, "/FpsCanvas"));

    // The wheel shows the hands and the blow gun, its ring on the blow gun; the hands put it away.
    // The weapons button answers the press, as a finger's touch.
    json pressed = g.send({{"cmd", "press"}, {"path", "/FpsCanvas/Controls/WeaponsButton"}});
    g.send({{"cmd", "release"}, {"path", "/FpsCanvas/Controls/WeaponsButton"}});
    EXPECT_EQ(pressed["hit"], "/FpsCanvas/Controls/WeaponsButton");
    ASSERT_TRUE(active(g, "/WeaponWheel"));
    EXPECT_TRUE(active(g, kWheel + "Slot0"));
    EXPECT_TRUE(active(g, kWheel + "Slot" + std::to_string(blowGun)));
    EXPECT_FALSE(active(g, kWheel + "Slot" + std::to_string(gun)));
    EXPECT_EQ(field(g, "/WeaponWheel", "WeaponSelection", "currentWeapon"), blowGun);
    click(g, kWheel + "Slot0");
    EXPECT_FALSE(active(g, "/WeaponWheel"));
    run(1.0);
    EXPECT_EQ(field(g, weapons(), "FpsWeapons", "currentWeapon"), 0);

    // A restart reloads the scene: the weapon is no longer owned, the cash spent stays spent.
    g.send({{"cmd", "call"}, {"path", "/LevelManager"}, {"component", "LevelManager"}, {"method", "OnRestartBtnClick"},
            {"args", json::array()}});
    ASSERT_TRUE(waitForScene(g, 1, 10.0));
    run(0.5);
    EXPECT_FALSE(weaponField(blowGun, "owned").get<bool>());
    EXPECT_FALSE(field(g, "/ShopManager", "ShopManager", "weaponItems")[0]["isBaughted"].get<bool>());
    EXPECT_EQ(cash(), 56);
}

}  // namespace
