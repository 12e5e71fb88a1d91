#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// A shop's counter in the world: the on-foot player aims at it (it is tagged "Usable") and uses
// it to open the shop panel.
class ShopCounter : public engine::Behaviour {
public:
    // The use action's message.
    void PickUpItem();

    BOOST_DESCRIBE_CLASS(ShopCounter, (engine::Behaviour), (PickUpItem), (), ())
};

}  // namespace game
