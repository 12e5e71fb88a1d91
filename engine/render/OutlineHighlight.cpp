/*
 * Lends one glow material to a set of mesh renderers and later takes back exactly that one. The
 * lent material and the list of borrowers are remembered together, so changing the glow setting in
 * between does not confuse the return.
 */
#include "engine/render/OutlineHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

Ref<Material> OutlineHighlight::glow() {
    if (glowMaterial) return glowMaterial;
    if (!fallback_) {
        fallback_ = std::make_shared<Material>();
        fallback_->name = "Glow";
        fallback_->shader = ShaderKind::Glow;
        fallback_->color = {1.0f, 0.85f, 0.3f, 0.9f};
    }
    return Ref<Material>(fallback_);
}

void OutlineHighlight::setHighlighted(bool on) {
    if (!on || !applies) {
        takeBack();
        return;
    }
    // A second call while lit would otherwise append the glow twice, and takeBack() removes one
    // entry per borrower.
    if (highlighted()) return;
    lent_ = glow();
    for (auto& r : gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        r->materials.push_back(lent_);
        lentTo_.push_back(r);
    }
}

void OutlineHighlight::takeBack() {
    for (auto& r : lentTo_) {
        if (!r) continue;
        auto& list = r->materials;
        // The last one is the lent one unless something was appended after it.
        auto it = std::find(list.rbegin(), list.rend(), lent_);
        // A reverse iterator's base() lies one past its element, hence the step first: in {A,
        // glow} this erases glow.
        if (it != list.rend()) list.erase(std::next(it).base());
    }
    lentTo_.clear();
    lent_.reset();
}

void OutlineHighlight::onDisable() { takeBack(); }

}  // namespace engine
