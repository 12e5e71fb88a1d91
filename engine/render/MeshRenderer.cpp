/*
 * Lists the enabled renderers and finds the mesh filter on the same object, remembering it between
 * calls.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

namespace engine {

Ref<Material> MeshRenderer::material() const { return materials.empty() ? Ref<Material>{} : materials.front(); }

MeshFilter* MeshRenderer::filter() {
    // The remembered filter serves only while alive and enabled; otherwise the search runs again
    // and the first usable filter wins.
    MeshFilter* f = filter_.get();
    if (f && !f->destroyed() && f->enabled()) return f;
    filter_ = {};
    for (const auto& c : gameObject().components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (auto* found = dynamic_cast<MeshFilter*>(c.get())) {
            filter_ = refOf(found);
            return found;
        }
    }
    return nullptr;
}

void MeshRenderer::onEnable() { enabled_.push_back(this); }

void MeshRenderer::onDisable() { std::erase(enabled_, this); }

}  // namespace engine
