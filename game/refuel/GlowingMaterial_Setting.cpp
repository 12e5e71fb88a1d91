/*
 * Adds a shared glow material to a set of renderers and takes it off again. The material is
 * borrowed from the outline highlight that ReferenceManager points to; with no material set, both
 * calls do nothing.
 */
#include "game/refuel/GlowingMaterial_Setting.h"

#include "engine/core/GameObject.h"
#include "game/core/ReferenceManager.h"

#include <algorithm>
#include <string_view>

namespace game {

void GlowingMaterial_Setting::awake() { takeOutlineAnim(); }

void GlowingMaterial_Setting::onEnable() {
    // Looked up again on enabling, as the reference may not have been there in awake; without a
    // highlight _Glow keeps its value.
    takeOutlineAnim();
    if (_outAnim) _Glow = _outAnim->glowMaterial;
}

void GlowingMaterial_Setting::takeOutlineAnim() {
    auto refs = ReferenceManager::Instance();
    if (refs && refs->outlineAnimObject) _outAnim = refs->outlineAnimObject->getComponent<engine::OutlineHighlight>();
}

// Only the part after the last slash counts: "Materials/GlowShader" matches, and so does the bare
// name.
bool GlowingMaterial_Setting::isGlow(const engine::Ref<engine::Material>& material) {
    if (!material) return false;
    std::string_view name = material->name;
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return name == glowName;
}

void GlowingMaterial_Setting::Add_Glowing() {
    if (!_Glow || all_Renders.empty()) return;
    for (auto& renderer : all_Renders) {
        if (!renderer) continue;
        // A cork that glows already is left as it is.
        if (std::any_of(renderer->materials.begin(), renderer->materials.end(), isGlow)) return;
        renderer->materials.push_back(_Glow);
    }
}

void GlowingMaterial_Setting::Remove_Glowing() {
    if (!_Glow || all_Renders.empty()) return;
    for (auto& renderer : all_Renders) {
        if (!renderer) continue;
        auto& list = renderer->materials;
        // Found by being _Glow itself, not by name as in Add_Glowing, and one entry per renderer
        // goes.
        if (auto it = std::find(list.begin(), list.end(), _Glow); it != list.end()) list.erase(it);
    }
}

}  // namespace game
