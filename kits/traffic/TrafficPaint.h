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
    static engine::Ref<engine::Material> get(const std::string& name, engine::Color color);
};

}  // namespace kits::traffic
