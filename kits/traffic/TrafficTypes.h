#pragma once

namespace engine {
class Resources;
}

namespace kits::traffic {

// The traffic components, for content.
void registerTrafficTypes();
// The loader of "road network" files (assets/resources/World/Roads.json).
void registerTrafficAssets(engine::Resources& resources);

}  // namespace kits::traffic
