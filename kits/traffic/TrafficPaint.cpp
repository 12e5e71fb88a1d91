/*
 * Looks a material up in the current resources by its key, and makes and registers it when there
 * is none yet.
 */
#include "kits/traffic/TrafficPaint.h"

#include "engine/core/Resources.h"

#include <memory>

namespace kits::traffic {

engine::Ref<engine::Material> TrafficPaint::get(const std::string& name, engine::Color color) {
    auto& resources = engine::Resources::current();
    const std::string key = "Traffic/" + name;
    // When the key is already registered, `color` is ignored: one name must stand for one colour
    // everywhere.
    if (auto found = resources.asset(typeid(engine::Material), key, false))
        return engine::Ref<engine::Material>(std::static_pointer_cast<engine::Material>(found));
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    resources.registerAsset(typeid(engine::Material), key, material);
    return engine::Ref<engine::Material>(material);
}

}  // namespace kits::traffic
