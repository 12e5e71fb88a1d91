/*
 * Enters the rendering component types in the shared type registry. Content that names one of
 * these types can be resolved only after this has run, so call it before loading such content.
 */
#include "engine/render/RenderComponents.h"

#include "engine/content/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"

namespace engine {

void registerRenderComponents() {
    auto& r = TypeRegistry::instance();
    KS_REGISTER(r, Camera);
    KS_REGISTER(r, MeshFilter);
    KS_REGISTER(r, MeshRenderer);
    KS_REGISTER(r, Light);
    KS_REGISTER(r, OutlineHighlight);
}

}  // namespace engine
