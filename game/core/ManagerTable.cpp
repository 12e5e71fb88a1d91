/*
 * Keeps lists of manager components by type, so a search for an absent one can be skipped.
 * Singleton's constructor and destructor call add and remove, and its Instance asks mayBeFound
 * before it walks the scene. Both mayBeFound and findNamed filter through findable, while
 * logMissing reports a failed lookup and remembers who was told.
 */
#include "game/core/ManagerTable.h"

#include "engine/content/TypeInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace game {

namespace {

std::string typeName(std::type_index type) {
    const engine::TypeInfo* info = engine::TypeRegistry::instance().byType(type);
    return info ? info->name : type.name();
}

// What a walk of the running scene needs before it can find the component.
bool findable(const engine::Component& c) {
    if (!c.attached() || c.destroyed()) return false;
    const engine::GameObject& go = c.gameObject();
    // An object that is not live passes even while inactive; findNamed adds its own active test to
    // rule that case out.
    return go.scene() && (go.activeInHierarchy() || !go.live());
}

}  // namespace

std::unordered_map<std::type_index, std::vector<engine::Component*>>& ManagerTable::table() {
    static std::unordered_map<std::type_index, std::vector<engine::Component*>> managers;
    return managers;
}

// The pointer is borrowed: it must be removed before the component's memory goes, or findable
// would read a dead object.
void ManagerTable::add(std::type_index type, engine::Component* manager) { table()[type].push_back(manager); }

void ManagerTable::remove(std::type_index type, engine::Component* manager) {
    auto it = table().find(type);
    if (it == table().end()) return;
    // The emptied list stays under its key, and any_of over it gives false, the same answer as for
    // an unknown type.
    std::erase(it->second, manager);
}

bool ManagerTable::mayBeFound(std::type_index type) {
    auto it = table().find(type);
    if (it == table().end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](const engine::Component* c) { return findable(*c); });
}

engine::Component* ManagerTable::findNamed(std::string_view typeName) {
    for (const auto& [type, managers] : table()) {
        const engine::TypeInfo* info = engine::TypeRegistry::instance().byType(type);
        if (!info || info->name != typeName) continue;
        for (engine::Component* c : managers)
            if (findable(*c) && c->gameObject().activeInHierarchy()) return c;
    }
    return nullptr;
}

void ManagerTable::logMissing(const engine::Component& asker, std::type_index type, std::string_view consequence) {
    // Askers that were told, while they live: a new component at a freed address is told again.
    static std::vector<std::pair<std::weak_ptr<const engine::Object>, std::type_index>> logged;
    // Dropping expired askers also keeps the list from growing with components that are gone.
    std::erase_if(logged, [](const auto& entry) { return entry.first.expired(); });
    const bool told = std::any_of(logged.begin(), logged.end(), [&](const auto& entry) {
        return entry.second == type && entry.first.lock().get() == &asker;
    });
    if (told) return;
    // A weak reference remembers the asker without keeping it alive.
    logged.emplace_back(asker.weak_from_this(), type);
    const engine::TypeInfo* info = engine::TypeRegistry::instance().of(asker);
    engine::logError("{} at {}: no {} in the scene, {}", info ? info->name : std::string("a component"),
                     asker.gameObject().path(), typeName(type), consequence);
}

}  // namespace game
