#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A camp item the shop sells: entry i puts carried model i + 2 in the hand.
struct CampShopItem {
    std::string name;
    int itemPrice = 0;
    bool isBaughted = false;
    int itemIndex = 0;
};
BOOST_DESCRIBE_STRUCT(CampShopItem, (), (name, itemPrice, isBaughted, itemIndex))

}  // namespace game
