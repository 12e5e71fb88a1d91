#pragma once
#include "engine/content/ValueReader.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Makes object trees from content and content from object trees. Built trees are not live: the
// engine adopts them (and only then do their components wake). Any error keeps the whole file out.
class SceneBuilder {
public:
    struct Result {
        std::vector<std::shared_ptr<GameObject>> roots;
        std::vector<ContentError> errors;
        // A reference was found outside the file's own objects (among the live ones, survivors).
        bool pointsOutside = false;
    };

    // A scene file: {"objects": [...], "settings": {...}}.
    static Result buildScene(const nlohmann::json& doc, const std::string& file);
    // A prefab file: one object entry, the root.
    static std::shared_ptr<GameObject> buildPrefab(const nlohmann::json& doc, const std::string& file,
                                                   std::vector<ContentError>& errors);
    // A deep copy of a live object or template: objects, components and field values; references
    // inside the tree point into the copy, references outside keep their target.
    static std::shared_ptr<GameObject> copy(const GameObject& original);
    // The tree as content (references as child indices from the root).
    static nlohmann::json serialise(const GameObject& root, const ValueWriter& writer);
    static void registerCoreTypes();
};

}  // namespace engine
