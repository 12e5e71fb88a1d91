#pragma once

namespace engine {

// Makes the rendering components (Camera, MeshFilter, MeshRenderer, Light, OutlineHighlight)
// known to content by their class names.
void registerRenderComponents();

}  // namespace engine
