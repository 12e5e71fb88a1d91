/*
 * Fires an event in two passes: the entries bound in content, then the listeners added from code.
 * An entry names its component and method as text, so callEntry looks both up at call time and
 * passes the argument as a JSON array. An entry that cannot be resolved is logged and the ones
 * after it still run.
 */
#include "engine/core/EventList.h"

#include "engine/content/TypeInfo.h"
#include "engine/content/ValueReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

int EventList::addListener(std::function<void()> listener) {
    // Ids count up from 1 and removal does not give them back, so an old id cannot remove a later
    // listener.
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void EventList::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

void EventList::removeAllListeners() { listeners_.clear(); }

namespace {

nlohmann::json argumentJson(const EventEntry& e) {
    nlohmann::json args = nlohmann::json::array();
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (!std::is_same_v<V, std::monostate>) args.push_back(v);
        },
        e.argument);
    return args;
}

void callEntry(const EventEntry& e) {
    GameObject* target = e.target.get();
    if (!target) {
        logError("Event call {}.{} has no target (destroyed or never bound)", e.component, e.method);
        return;
    }
    nlohmann::json args = argumentJson(e);
    if (e.component == "GameObject") {
        if (e.method == "SetActive" && args.size() == 1 && args[0].is_boolean()) target->setActive(args[0].get<bool>());
        else logError("Event call GameObject.{} is not supported on {}", e.method, target->path());
        return;
    }
    for (const auto& c : target->components()) {
        const TypeInfo* info = TypeRegistry::instance().of(*c);
        if (!info || info->name != e.component) continue;
        const MethodInfo* m = info->method(e.method);
        // The first component with this type name decides: if it lacks the method, the search ends
        // in the error below.
        if (!m) break;
        Engine::current().guarded(c.get(), e.method.c_str(), [&] {
            LiveValueReader r;
            m->call(*c, args, r);
            // Turns a failed argument conversion into an exception, so guarded reports it against
            // the component.
            if (r.failed()) throw std::runtime_error(r.errors().front().message);
        });
        return;
    }
    logError("Event call {}.{}: no such component or operation on {}", e.component, e.method, target->path());
}

}  // namespace

void EventList::invoke() const {
    auto entries_copy = entries;
    for (const auto& e : entries_copy) callEntry(e);
    // Copied only now, so a listener added by an entry runs in this invoke, while one added by a
    // listener waits for the next.
    auto listeners = listeners_;
    for (const auto& l : listeners) {
        try {
            l.second();
        } catch (const std::exception& ex) {
            logError("Event listener failed: {}", ex.what());
        }
    }
}

}  // namespace engine
