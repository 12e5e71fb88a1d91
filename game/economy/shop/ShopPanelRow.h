#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

namespace game {

// One line of a tab of the shop panel: the item's name and its price, filled from the shop's list.
struct ShopPanelRow {
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> priceText;
};
BOOST_DESCRIBE_STRUCT(ShopPanelRow, (), (nameText, priceText))

}  // namespace game
