/*
 * Builds the network's panels from prefabs and reaches their parts by object name. open makes the
 * instance, close destroys it, and the other methods find their target through part. A missing
 * part is skipped silently for text and visibility but logged for a button.
 */
#include "kits/ads/OverlayPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kits::ads {

engine::Ref<engine::GameObject> OverlayPanel::open(const std::string& prefab, const std::string& name) {
    auto original = engine::Resources::load(prefab);
    if (!original) {
        engine::logError("Ad network: the panel {} is missing; it is not shown", prefab);
        return {};
    }
    auto panel = engine::Object::instantiate(original);
    if (!panel) return {};
    panel->name = name;
    // Scene changes no longer remove the panel, so whoever opened it has to keep the reference and
    // close it.
    engine::Object::dontDestroyOnLoad(panel);
    return panel;
}

void OverlayPanel::close(engine::Ref<engine::GameObject>& panel) {
    if (panel) engine::Object::destroy(panel);
    // Emptying the caller's reference makes a second close harmless.
    panel = {};
}

engine::GameObject* OverlayPanel::part(engine::GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        engine::GameObject& go = child->gameObject();
        if (go.name == name) return &go;
        // A child's whole subtree is searched before its next sibling, so a nested match under the
        // first child wins over a direct second child of the same name.
        if (auto* found = part(go, name)) return found;
    }
    return nullptr;
}

void OverlayPanel::setText(engine::GameObject& root, const std::string& name, const std::string& text) {
    auto* go = part(root, name);
    if (!go) return;
    if (auto t = go->getComponent<engine::Text>()) t->text = text;
}

void OverlayPanel::onClick(engine::GameObject& root, const std::string& name, std::function<void()> call) {
    auto* go = part(root, name);
    // The empty reference lets a missing object and an object without a Button end in the same
    // error.
    auto button = go ? go->getComponent<engine::Button>() : engine::Ref<engine::Button>();
    if (!button) {
        engine::logError("Ad network: the panel {} has no button {}", root.name, name);
        return;
    }
    button->onClick.addListener(std::move(call));
}

void OverlayPanel::setActive(engine::GameObject& root, const std::string& name, bool active) {
    if (auto* go = part(root, name)) go->setActive(active);
}

}  // namespace kits::ads
