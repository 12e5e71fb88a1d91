#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <string>

namespace kits::traffic {

// Flat-coloured materials shared by all the traffic's models, kept in the resources under
// "Traffic/<name>" so every car of one colour uses one material.
class TrafficPaint {
public:
    // A named colour, as the models list their paints.
    struct Swatch {
        const char* name;
        engine::Color color;
    };

    static engine::Ref<engine::Material> get(const std::string& name, engine::Color color);
    static engine::Ref<engine::Material> get(const Swatch& swatch) { return get(swatch.name, swatch.color); }
};

}  // namespace kits::traffic
