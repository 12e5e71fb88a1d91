/*
 * Builds the JSON content under the scenes and resources folders and adds up the errors, which go
 * to the standard error stream. run() hands scenes to checkScene() and the rest to
 * checkResource(), which sorts them by content: a file with a "kind" goes to the asset check,
 * another is built as a prefab, and a mission prefab that builds goes on to missionErrors().
 * files_ is not reset, so a second run() adds to the count of the first.
 */
#include "app/ContentCheck.h"

#include "engine/content/SceneBuilder.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <regex>
#include <vector>

namespace app {
namespace {

std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    // A missing folder gives an empty list, and so no errors, where the iterator below would
    // throw.
    if (!std::filesystem::is_directory(dir)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    // Directory iteration has no set order; sorting keeps the report in the same order from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

const engine::GameObject* tagged(const engine::GameObject& go, const std::string& tag) {
    // The object itself is tested before its children, depth first, so of several objects with the
    // tag the first one met wins.
    if (go.tag == tag) return &go;
    for (const engine::Transform* child : go.transform().children()) {
        if (const engine::GameObject* found = tagged(child->gameObject(), tag)) return found;
    }
    return nullptr;
}

bool hasComponent(const engine::GameObject& go, const std::string& type) {
    for (const auto& c : go.components()) {
        const engine::TypeInfo* info = engine::TypeRegistry::instance().of(*c);
        // The registered name must match exactly; a component without type info is passed over.
        if (info && info->name == type) return true;
    }
    for (const engine::Transform* child : go.transform().children()) {
        if (hasComponent(child->gameObject(), type)) return true;
    }
    return false;
}

bool scripted(const engine::GameObject& go) {
    for (const auto& c : go.components()) {
        // Anything besides the Transform counts as a script, and only on this object, not on its
        // children.
        if (!dynamic_cast<const engine::Transform*>(c.get())) return true;
    }
    return false;
}

// What the mission flow needs of a mission's content: the object tagged "Level" it finds the
// script on and, once that has a script, the route the wrong-way warning and the demo follow.
std::vector<engine::ContentError> missionErrors(const engine::GameObject& root, const std::string& file) {
    const engine::GameObject* level = tagged(root, "Level");
    if (!level) return {{file, "", "a mission content needs an object tagged \"Level\""}};
    // The route may sit anywhere in the prefab, so the search starts at the root and not at the
    // level object.
    if (scripted(*level) && !hasComponent(root, "MissionRoute")) {
        return {{file, "", "a mission with a script needs its route (a MissionRoute)"}};
    }
    return {};
}

bool isMission(const std::string& name) {
    static const std::regex mission(R"(Levels/Level\d+)");
    // The whole name has to match: "Levels/Level12" is a mission, "Levels/Level12_b" is not.
    return std::regex_match(name, mission);
}

int report(const std::vector<engine::ContentError>& errors) {
    for (const auto& e : errors) std::cerr << e.text() << "\n";
    return static_cast<int>(errors.size());
}

}  // namespace

int ContentCheck::run() {
    int errors = 0;
    const auto assets = engine_.settings().assetsDir;
    for (const auto& f : jsonFiles(assets / "scenes")) errors += checkScene(f);
    for (const auto& f : jsonFiles(assets / "resources")) errors += checkResource(f);
    return errors;
}

int ContentCheck::checkScene(const std::filesystem::path& file) {
    // Counted before reading, so an unreadable file is in the total too.
    ++files_;
    auto doc = engine::Resources::readJson(file);
    if (!doc) {
        std::cerr << file.string() << ": not readable JSON\n";
        return 1;
    }
    return report(engine::SceneBuilder::buildScene(*doc, file.string()).errors);
}

int ContentCheck::checkResource(const std::filesystem::path& file) {
    ++files_;
    auto doc = engine::Resources::readJson(file);
    if (!doc) {
        std::cerr << file.string() << ": not readable JSON\n";
        return 1;
    }
    // Files with a "kind" are assets their own loaders read; the rest are prefabs.
    const auto name = std::filesystem::relative(file, engine_.resources().resourcesDir()).replace_extension().string();
    if (doc->is_object() && doc->contains("kind")) {
        return engine_.resources().checkAsset((*doc)["kind"], name, file.string(), std::cerr);
    }
    std::vector<engine::ContentError> errors;
    auto root = engine::SceneBuilder::buildPrefab(*doc, file.string(), errors);
    if (root && isMission(name)) errors = missionErrors(*root, file.string());
    return report(errors);
}

}  // namespace app
