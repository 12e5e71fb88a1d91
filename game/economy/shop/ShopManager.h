#pragma once
#include "game/core/Singleton.h"
#include "game/economy/shop/CampShopItem.h"
#include "game/economy/shop/MaintenanceShopItem.h"
#include "game/economy/shop/WeaponShopItem.h"
#include "game/gameplay/LevelManager.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// The gameplay scene's shop: three price lists set in the scene, bought for cash through the
// ledger. A weapon is unlocked and drawn; a can or a camp item goes straight into the hands. The
// bought flags live only in these lists, so a reload of the scene forgets them.
class ShopManager : public Singleton<ShopManager> {
public:
    std::vector<MaintenanceShopItem> maintenanceItems;
    std::vector<WeaponShopItem> weaponItems;
    std::vector<CampShopItem> campItems;
    engine::Ref<LevelManager> _levelManager;

    void awake() override;
    void start() override;

    // The buy buttons pass the item's place in its list.
    void BuyWeaponItem(int _weaponIndex);
    void BuyMaintenanceItem(int _itemIndex);
    void BuyCampItem(int _itemIndex);
    // True while at least one weapon entry is bought.
    bool isWeaponItemBaughted() const;
    bool IsWeaponBaughted(int _weaponIndex) const;
    // A refusal: the error cue; the message is not shown.
    void showPopUppanel(const std::string& _message);

private:
    bool inList(const char* list, int index, std::size_t size) const;
    bool canPay(int price);
    void charge(int price);

public:
    BOOST_DESCRIBE_CLASS(ShopManager, (Singleton<ShopManager>),
                         (maintenanceItems, weaponItems, campItems, _levelManager, BuyWeaponItem, BuyMaintenanceItem,
                          BuyCampItem, isWeaponItemBaughted, IsWeaponBaughted, showPopUppanel),
                         (), ())
};

}  // namespace game
