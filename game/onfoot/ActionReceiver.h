#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

#include <boost/describe/class.hpp>

namespace game {

// Lets any usable object answer the player's use action with the calls wired in its content.
class ActionReceiver : public engine::Behaviour {
public:
    engine::EventList Event;

    void PickUpItem();

    BOOST_DESCRIBE_CLASS(ActionReceiver, (engine::Behaviour), (Event, PickUpItem), (), ())
};

}  // namespace game
