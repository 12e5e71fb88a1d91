#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A can the shop sells for the bike: entry i puts carried model i in the hand (0 the engine-oil
// can, 1 the fuel can). The fuel can's price is also what the pump charges per unit of fuel.
struct MaintenanceShopItem {
    std::string name;
    int itemPrice = 0;
    int quantity = 0;
    bool isBaughted = false;
    // Must equal the entry's place in the list; an entry that does not cannot be bought.
    int itemIndex = 0;
};
BOOST_DESCRIBE_STRUCT(MaintenanceShopItem, (), (name, itemPrice, quantity, isBaughted, itemIndex))

}  // namespace game
