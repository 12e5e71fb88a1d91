#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

class GameObject;

// Content by name from assets/resources/. Prefabs load as template objects that live outside
// every scene: instantiate copies them. Other asset kinds are made by loaders that their
// modules register. A missing name is logged and reads as an empty handle.
class Resources {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& name)>;

    explicit Resources(std::filesystem::path assetsDir);
    ~Resources();

    // "Levels/Level7" → the prefab at assets/resources/Levels/Level7.json.
    static Ref<GameObject> load(const std::string& name);
    template <class T>
    static Ref<T> loadAsset(const std::string& name) {
        auto a = current().asset(typeid(T), name, true);
        return Ref<T>(std::static_pointer_cast<T>(a));
    }
    static Resources& current();

    Ref<GameObject> prefab(const std::string& name, bool logMissing = true);
    std::shared_ptr<Asset> asset(std::type_index type, const std::string& name, bool logMissing);
    bool hasLoader(std::type_index type) const;
    void registerLoader(std::type_index type, std::string kind, Loader loader);
    void registerAsset(std::type_index type, const std::string& name, std::shared_ptr<Asset> asset);
    const std::string& kindName(std::type_index type) const;
    // Content check of a non-prefab resource file whose "kind" names a registered loader.
    // Returns the number of errors, each written to `errors`.
    int checkAsset(const nlohmann::json& kind, const std::string& name, const std::string& file, std::ostream& errors);

    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    std::filesystem::path resourcesDir() const { return assetsDir_ / "resources"; }
    // Reads and parses a JSON file; logs and returns nullptr when it cannot.
    static std::unique_ptr<nlohmann::json> readJson(const std::filesystem::path& file);

private:
    std::filesystem::path assetsDir_;
    std::map<std::string, std::shared_ptr<GameObject>> prefabs_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> assets_;
    std::map<std::type_index, std::pair<std::string, Loader>> loaders_;
};

}  // namespace engine
