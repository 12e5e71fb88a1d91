#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

#include <boost/describe/class.hpp>

namespace game {

// Relays the contacts of its trigger to event lists wired in the mission content. The flags filter
// only the player's contacts: any other collider fires the enter and exit events whatever they say,
// while the stay event is for the player alone.
class TrrigerEvents : public engine::Behaviour {
public:
    engine::EventList TriggerEnterEvent;
    engine::EventList TriggerExitEvent;
    engine::EventList TriggerStayEvent;
    bool triggerEnter = true;
    bool triggerExit = true;
    bool triggerStay = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    BOOST_DESCRIBE_CLASS(TrrigerEvents, (engine::Behaviour),
                         (TriggerEnterEvent, TriggerExitEvent, TriggerStayEvent, triggerEnter, triggerExit,
                          triggerStay),
                         (), ())
};

}  // namespace game
