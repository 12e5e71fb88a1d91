/*
 * Keeps the shared list of lights in step with enabling.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

void Light::onEnable() { enabled_.push_back(this); }

void Light::onDisable() { std::erase(enabled_, this); }

}  // namespace engine
