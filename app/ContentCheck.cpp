#include "app/ContentCheck.h"

#include "engine/content/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <vector>

namespace app {
namespace {

std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::is_directory(dir)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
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
    if (doc->is_object() && doc->contains("kind")) {
        const auto name = std::filesystem::relative(file, engine_.resources().resourcesDir()).replace_extension().string();
        return engine_.resources().checkAsset((*doc)["kind"], name, file.string(), std::cerr);
    }
    std::vector<engine::ContentError> errors;
    engine::SceneBuilder::buildPrefab(*doc, file.string(), errors);
    return report(errors);
}

}  // namespace app
