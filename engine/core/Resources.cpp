/*
 * Loads prefabs and typed assets by name and keeps each success, so later requests get the same
 * object without building it again. Prefabs are read from JSON files and built by SceneBuilder;
 * assets come from the loader registered for their type, which must be in place before the first
 * request. Failures return empty and are not kept, so the next request tries again.
 */
#include "engine/core/Resources.h"

#include "engine/content/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>
#include <sstream>

namespace engine {

Resources::Resources(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}
Resources::~Resources() = default;

Resources& Resources::current() { return Engine::current().resources(); }

Ref<GameObject> Resources::load(const std::string& name) { return current().prefab(name); }

std::unique_ptr<nlohmann::json> Resources::readJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("Cannot read {}", file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return std::make_unique<nlohmann::json>(nlohmann::json::parse(text.str()));
    } catch (const nlohmann::json::exception& e) {
        logError("{} is not valid JSON: {}", file.string(), e.what());
        return nullptr;
    }
}

// With logMissing off only an absent file is silent; a file that exists but cannot be read, parsed
// or built is still logged.
Ref<GameObject> Resources::prefab(const std::string& name, bool logMissing) {
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return Ref<GameObject>(it->second);
    const auto file = resourcesDir() / (name + ".json");
    if (!std::filesystem::exists(file)) {
        if (logMissing) logError("Resource \"{}\" not found (no {})", name, file.string());
        return {};
    }
    auto doc = readJson(file);
    if (!doc) return {};
    std::vector<ContentError> errors;
    auto root = SceneBuilder::buildPrefab(*doc, file.string(), errors);
    // One content error refuses the prefab even if a root was built, so a partial tree never
    // enters the cache.
    if (!errors.empty() || !root) {
        for (const auto& e : errors) logError("{}", e.text());
        logError("Resource \"{}\" did not load", name);
        return {};
    }
    // A root left with the default or an empty name takes the last part of the resource name:
    // "enemies/Bat" becomes "Bat".
    if (root->name == "GameObject" || root->name.empty()) root->name = std::filesystem::path(name).filename().string();
    prefabs_[name] = root;
    return Ref<GameObject>(root);
}

std::shared_ptr<Asset> Resources::asset(std::type_index type, const std::string& name, bool logMissing) {
    // The type is part of the key, so assets of different types can share a name.
    auto key = std::make_pair(type, name);
    auto it = assets_.find(key);
    if (it != assets_.end()) return it->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        if (logMissing) logError("No loader for assets of type {} (asked for \"{}\")", type.name(), name);
        return nullptr;
    }
    std::shared_ptr<Asset> a;
    try {
        a = loader->second.second(name);
    } catch (const std::exception& e) {
        // A loader's own fault still only refuses the file.
        logError("{} \"{}\" cannot be built: {}", loader->second.first, name, e.what());
        return nullptr;
    }
    if (!a) {
        // A null result counts as not found and obeys logMissing, whereas a loader that throws is
        // logged regardless.
        if (logMissing) logError("{} \"{}\" not found", loader->second.first, name);
        return nullptr;
    }
    // Replaces any name the loader gave, so the asset's name matches the one it was requested by.
    a->name = name;
    assets_[key] = a;
    return a;
}

bool Resources::hasLoader(std::type_index type) const { return loaders_.count(type) > 0; }

void Resources::registerLoader(std::type_index type, std::string kind, Loader loader) {
    // Registering a type again replaces its loader, but assets already kept stay as they are.
    loaders_[type] = {std::move(kind), std::move(loader)};
}

void Resources::registerAsset(std::type_index type, const std::string& name, std::shared_ptr<Asset> a) {
    a->name = name;
    // Replaces an entry already kept under this key; later requests get this asset without
    // consulting a loader. Holders of the earlier asset keep that one.
    assets_[{type, name}] = std::move(a);
}

const std::string& Resources::kindName(std::type_index type) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string unknown = "asset";
    auto it = loaders_.find(type);
    return it == loaders_.end() ? unknown : it->second.first;
}

// Returns the number of problems, 0 or 1, so a caller can add up results. A successful check also
// leaves the asset in the cache.
int Resources::checkAsset(const nlohmann::json& kind, const std::string& name, const std::string& file,
                          std::ostream& errors) {
    if (!kind.is_string()) {
        errors << file << " at /kind: expected the name of an asset kind\n";
        return 1;
    }
    for (const auto& [type, entry] : loaders_) {
        if (entry.first != kind.get<std::string>()) continue;
        // The first loader with this kind name decides the result; others of the same kind are not
        // tried.
        if (asset(type, name, true)) return 0;
        errors << file << ": " << entry.first << " \"" << name << "\" does not load (see the log)\n";
        return 1;
    }
    errors << file << " at /kind: unknown asset kind \"" << kind.get<std::string>() << "\"\n";
    return 1;
}

}  // namespace engine
