#include "engine/ui/EventTrigger.h"

namespace engine {

EventList& EventTrigger::entry(EventTriggerType type) {
    for (auto& e : triggers) {
        if (e.eventID == type) return e.callback;
    }
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

void EventTrigger::dispatch(EventTriggerType type) {
    // A callback may add entries; copies keep the walk valid.
    const auto entries = triggers;
    for (const auto& e : entries) {
        if (e.eventID == type) e.callback.invoke();
    }
}

}  // namespace engine
