#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::rebuild(Transform& root) {
    // The canvas size first: wrapped texts measure against it.
    if (auto canvas = root.gameObject().getComponent<Canvas>()) canvas->place();
    fit(root);
    const Transform* parent = root.parent();
    place(root, parent ? RectTransform::localRectOf(*parent) : std::nullopt);
}

// Inactive parts are laid out when they come back: their enabling places them, and every pass that
// draws or hit-tests runs again first.
void LayoutRebuilder::fit(Transform& t) {
    for (Transform* child : t.children())
        if (child->gameObject().activeSelf()) fit(*child);
    for (const auto& c : t.gameObject().components()) {
        auto* fitter = dynamic_cast<ContentSizeFitter*>(c.get());
        if (fitter && !fitter->destroyed() && fitter->enabled()) fitter->fit();
    }
}

// Only a root canvas places itself, and rebuild() has done that: the walk starts at one.
void LayoutRebuilder::place(Transform& t, const std::optional<Rect>& parentRect) {
    GameObject& go = t.gameObject();
    RectTransform* rt = go.getComponent<RectTransform>().get();
    if (rt && parentRect) rt->syncPosition(*parentRect);
    for (const auto& c : go.components()) {
        auto* group = dynamic_cast<LayoutGroup*>(c.get());
        if (group && !group->destroyed() && group->enabled()) group->arrange();
    }
    std::optional<Rect> own;
    if (rt) {
        own = rt->rectWithin(parentRect);
    } else if (parentRect) {
        own = RectTransform::plainRectWithin(t, *parentRect);
    }
    for (Transform* child : t.children())
        if (child->gameObject().activeSelf()) place(*child, own);
}

}  // namespace engine
