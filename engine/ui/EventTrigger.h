#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <vector>

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };
BOOST_DESCRIBE_ENUM(EventTriggerType, PointerDown, PointerUp, PointerClick)

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    EventList callback;
};
BOOST_DESCRIBE_STRUCT(EventTriggerEntry, (), (eventID, callback))

// Pointer events of its element (and of the graphics under it) to event lists: how hold controls
// such as pedals and the fill button are bound in content.
class EventTrigger : public Behaviour {
public:
    std::vector<EventTriggerEntry> triggers;

    // The callbacks of the first entry for `type`, made when there is none.
    EventList& entry(EventTriggerType type);
    // Invokes every entry for `type`, in order.
    void dispatch(EventTriggerType type);

    BOOST_DESCRIBE_CLASS(EventTrigger, (Behaviour), (triggers), (), ())
};

}  // namespace engine
