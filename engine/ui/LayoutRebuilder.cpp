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
    auto* canvas = static_cast<Canvas*>(LayoutRole::first(root.gameObject(), LayoutRole::kCanvas));
    // The canvas size first: wrapped texts measure against it.
    if (canvas) canvas->place();
    // A pass started inside this one, or on a tree without a canvas, walks into a list of its own.
    Plan fresh;
    const bool kept = canvas && !canvas->layoutPlan_.busy;
    Plan& plan = kept ? canvas->layoutPlan_ : fresh;
    const std::uint64_t shape = root.gameObject().shape();
    if (!kept || plan.root != &root || plan.shape != shape) {
        plan.elements.clear();
        plan.fitted.clear();
        walk(root, -1, plan);
        plan.root = &root;
        plan.shape = shape;
    }
    struct Busy {
        bool& flag;
        ~Busy() { flag = false; }
    } busy{plan.busy};
    plan.busy = true;
    fit(plan);
    const Transform* parent = root.parent();
    place(plan, parent ? RectTransform::localRectOf(*parent) : std::nullopt);
}

// Inactive parts are laid out when they come back: switching them on changes the tree's shape,
// and every pass that draws or hit-tests runs again first. Sizing and placing change no tree.
void LayoutRebuilder::walk(Transform& t, int parent, Plan& plan) {
    const GameObject& go = t.gameObject();
    const int index = static_cast<int>(plan.elements.size());
    RectTransform* rect = nullptr;
    unsigned roles = 0;
    for (const auto& c : go.components()) {
        // The role first: most components have none, and it is the cheaper read.
        const unsigned r = LayoutRole::of(*c);
        if (!r || c->destroyed()) continue;
        if ((r & LayoutRole::kRectTransform) && !rect) rect = static_cast<RectTransform*>(c.get());
        roles |= r;
    }
    plan.elements.push_back({&t, rect, parent, (roles & LayoutRole::kLayoutGroup) != 0, std::nullopt});
    for (Transform* child : t.children())
        if (child->gameObject().activeSelf()) walk(*child, index, plan);
    if (roles & LayoutRole::kContentSizeFitter) plan.fitted.push_back(index);
}

void LayoutRebuilder::fit(Plan& plan) {
    for (int index : plan.fitted) {
        for (const auto& c : plan.elements[index].transform->gameObject().components()) {
            if (!(LayoutRole::of(*c) & LayoutRole::kContentSizeFitter) || c->destroyed()) continue;
            auto* fitter = static_cast<ContentSizeFitter*>(c.get());
            if (fitter->enabled()) fitter->fit();
        }
    }
}

// Only a root canvas places itself, and rebuild() has done that: the walk starts at one.
void LayoutRebuilder::place(Plan& plan, const std::optional<Rect>& rootParentRect) {
    auto& elements = plan.elements;
    for (auto& e : elements) e.own.reset();
    for (auto& e : elements) {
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
