#include "engine/render/MeshRenderer.h"

namespace engine {

Ref<Material> MeshRenderer::material() const { return materials.empty() ? Ref<Material>{} : materials.front(); }

}  // namespace engine
