#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRole.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::rebuild(Transform& root) {
    // The canvas size first: wrapped texts measure against it.
    if (auto* canvas = LayoutRole::first(root.gameObject(), LayoutRole::kCanvas)) static_cast<Canvas*>(canvas)->place();
    // The list's storage is kept for the next pass; a pass started inside this one gets its own.
    thread_local std::vector<Element> spare;
    std::vector<Element> elements = std::move(spare);
    elements.clear();
    fit(root, -1, elements);
    const Transform* parent = root.parent();
    place(elements, parent ? RectTransform::localRectOf(*parent) : std::nullopt);
    spare = std::move(elements);
}

// Inactive parts are laid out when they come back: their enabling places them, and every pass that
// draws or hit-tests runs again first. Sizing changes no tree, so the list stays true for placing.
void LayoutRebuilder::fit(Transform& t, int parent, std::vector<Element>& out) {
    const GameObject& go = t.gameObject();
    const int index = static_cast<int>(out.size());
    RectTransform* rect = nullptr;
    unsigned roles = 0;
    for (const auto& c : go.components()) {
        // The role first: most components have none, and it is the cheaper read.
        const unsigned r = LayoutRole::of(*c);
        if (!r || c->destroyed()) continue;
        if ((r & LayoutRole::kRectTransform) && !rect) rect = static_cast<RectTransform*>(c.get());
        roles |= r;
    }
    out.push_back({&t, rect, parent, (roles & LayoutRole::kLayoutGroup) != 0, std::nullopt});
    for (Transform* child : t.children())
        if (child->gameObject().activeSelf()) fit(*child, index, out);
    if (!(roles & LayoutRole::kContentSizeFitter)) return;
    for (const auto& c : go.components()) {
        if (!(LayoutRole::of(*c) & LayoutRole::kContentSizeFitter) || c->destroyed()) continue;
        auto* fitter = static_cast<ContentSizeFitter*>(c.get());
        if (fitter->enabled()) fitter->fit();
    }
}

// Only a root canvas places itself, and rebuild() has done that: the walk starts at one.
void LayoutRebuilder::place(std::vector<Element>& elements, const std::optional<Rect>& rootParentRect) {
    for (Element& e : elements) {
        const std::optional<Rect>& parentRect = e.parent < 0 ? rootParentRect : elements[e.parent].own;
        if (e.rect && parentRect) e.rect->syncPosition(*parentRect);
        if (e.hasGroup) {
            for (const auto& c : e.transform->gameObject().components()) {
                if (!(LayoutRole::of(*c) & LayoutRole::kLayoutGroup) || c->destroyed()) continue;
                auto* group = static_cast<LayoutGroup*>(c.get());
                if (group->enabled()) group->arrange();
            }
        }
        if (e.rect) {
            e.own = e.rect->rectWithin(parentRect);
        } else if (parentRect) {
            e.own = RectTransform::plainRectWithin(*e.transform, *parentRect);
        }
    }
}

}  // namespace engine
