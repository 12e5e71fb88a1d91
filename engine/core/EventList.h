#pragma once
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class GameObject;

// One entry of a content-bound event: call `method` on the `component` of `target`
// ("GameObject" for the object itself, e.g. SetActive), with an optional constant argument.
struct EventEntry {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    std::variant<std::monostate, bool, double, std::string> argument;  // monostate: no argument
};

// An ordered list of calls, bound in content (buttons, triggers) or added from code.
class EventList {
public:
    std::vector<EventEntry> entries;

    int addListener(std::function<void()> listener);
    void removeListener(int id);
    void removeAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Calls every entry, then every listener, in order; each inside the callback boundary.
    void invoke() const;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
