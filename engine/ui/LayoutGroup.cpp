/*
 * Measuring and placing shared by the layout groups. Subclasses collect layoutChildren(), work in
 * innerSize() with y down, and hand each result to place(), which turns it into anchors and a
 * pivot position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRole.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// An enabled group wins over a text on the same element; a disabled one is passed over. Nested
// groups measure through their own preferredSize().
glm::vec2 LayoutGroup::preferredSizeOf(const RectTransform& rt) {
    const GameObject& go = rt.gameObject();
    if (auto* group = static_cast<const LayoutGroup*>(LayoutRole::first(go, LayoutRole::kLayoutGroup)); group && group->enabled())
        return group->preferredSize();
    if (auto text = go.getComponent<Text>(); text && text->enabled()) return text->preferredSize();
    return rt.size();
}

void LayoutGroup::onEnable() { arrange(); }

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rt = RectTransform::of(child->gameObject())) out.push_back(rt);
    }
    return out;
}

glm::vec2 LayoutGroup::paddingSize() const {
    return {static_cast<float>(padding.left + padding.right), static_cast<float>(padding.top + padding.bottom)};
}

glm::vec2 LayoutGroup::innerSize() const {
    // An element without a rect counts as zero, so padding can make the result negative.
    auto r = RectTransform::localRectOf(transform());
    return (r ? r->size : glm::vec2(0.0f)) - paddingSize();
}

void LayoutGroup::place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const {
    // With both anchors on one point, sizeDelta is the size itself.
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // The position is the pivot's, y up: top left (10, 20), size (100, 40) and a centred pivot
    // give (60, -40).
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1.0f - child.pivot.y) * size.y)};
}

}  // namespace engine
