#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/shop/ShopPanelRow.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The shop's panel: shown by the on-foot HUD's shop button or a shop counter, it freezes the game
// while it is open, shows one tab at a time (0 weapons, 1 maintenance, 2 camp) with the names and
// prices of the shop's lists, passes its buy buttons on to the shop and closes once a purchase has
// handed control back. Its close button gives control back without buying.
class ShopPanel : public engine::Behaviour {
public:
    // The three tabs' contents, in tab order.
    std::vector<engine::Ref<engine::GameObject>> tabs;
    std::vector<ShopPanelRow> weaponRows;
    std::vector<ShopPanelRow> maintenanceRows;
    std::vector<ShopPanelRow> campRows;

    void onEnable() override;

    void ShowTab(int tab);
    void BuyWeapon(int position);
    void BuyMaintenance(int position);
    void BuyCamp(int position);
    void Close();

    // Shows the scene's shop panel, wherever the request comes from.
    static void open();

private:
    void fillRows();
    void closeIfControlCameBack();

public:
    BOOST_DESCRIBE_CLASS(ShopPanel, (engine::Behaviour),
                         (tabs, weaponRows, maintenanceRows, campRows, ShowTab, BuyWeapon, BuyMaintenance, BuyCamp,
                          Close),
                         (), ())
};

}  // namespace game
