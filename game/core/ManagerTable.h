#pragma once
#include "engine/core/Component.h"

#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace game {

// Every manager component that exists, by manager type, kept as managers are made and destroyed.
// A lookup for a manager the scene does not have answers from here, without walking the scene.
class ManagerTable {
public:
    static void add(std::type_index type, engine::Component* manager);
    static void remove(std::type_index type, engine::Component* manager);
    // False when no manager of that type can be found in the running scene: none exists, or each
    // one is destroyed, inactive or outside every scene (a prefab's template).
    static bool mayBeFound(std::type_index type);
    // The first findable manager whose class content knows by this name; for a folder that calls
    // a manager of a folder built on it, by name.
    static engine::Component* findNamed(std::string_view typeName);

    // Walks of the scene made to find a manager, counted since the start.
    static long scans() { return scans_; }
    static void countScan() { ++scans_; }

    // Once for each asking component and manager type: "<asker> at <path>: no <manager> in the
    // scene, <consequence>".
    static void logMissing(const engine::Component& asker, std::type_index type, std::string_view consequence);

private:
    static std::unordered_map<std::type_index, std::vector<engine::Component*>>& table();
    inline static long scans_ = 0;
};

}  // namespace game
