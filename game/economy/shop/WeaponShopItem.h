#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A weapon the shop sells: `weaponIndex` is its number in the first-person kit's weapon list.
struct WeaponShopItem {
    std::string name;
    int itemPrice = 0;
    bool isBaughted = false;
    int weaponIndex = 0;
};
BOOST_DESCRIBE_STRUCT(WeaponShopItem, (), (name, itemPrice, isBaughted, weaponIndex))

}  // namespace game
