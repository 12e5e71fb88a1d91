#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace kits::fps {

// A food pick-up lying in the world (tagged "Usable"): used, it feeds and heals the player while
// the player's hunger allows it. One that is removed on use tells the game and goes away.
class FpsFood : public engine::Behaviour {
public:
    float hungerAmount = 40.0f;
    float healAmount = 25.0f;
    bool removeOnUse = true;

    // The use action's message; the argument is the player's object.
    void PickUpItem(engine::Ref<engine::GameObject> player);

    BOOST_DESCRIBE_CLASS(FpsFood, (engine::Behaviour), (hungerAmount, healAmount, removeOnUse, PickUpItem), (), ())
};

}  // namespace kits::fps
