#pragma once

namespace engine {

class Resources;

// Lets content name materials: Resources::loadAsset<Material>("Materials/Water") and material
// fields read assets/resources/Materials/Water.json (kind "material").
void registerRenderAssets(Resources& resources);

}  // namespace engine
