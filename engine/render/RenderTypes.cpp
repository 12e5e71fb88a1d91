/*
 * Registers a loader that maps a material name to a JSON file and builds the material from it; a
 * missing or unreadable file gives null.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Resources.h"
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

void registerRenderAssets(Resources& resources) {
    // The loader keeps a reference to resources, which must therefore outlive it.
    resources.registerLoader(typeid(Material), "material", [&resources](const std::string& name) -> std::shared_ptr<Asset> {
        const auto file = resources.resourcesDir() / (name + ".json");
        if (!std::filesystem::exists(file)) return nullptr;
        auto doc = Resources::readJson(file);
        if (!doc) return nullptr;
        return Material::fromJson(*doc, file.string());
    });
}

}  // namespace engine
