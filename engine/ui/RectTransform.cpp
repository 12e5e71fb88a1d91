/*
 * Computes the rects of UI elements from their anchors and writes the resulting positions into
 * their Transforms. A rect depends on the parent's rect, so rect() and localRectOf() call each
 * other up the hierarchy; callers that already know the parent's rect use rectWithin(),
 * plainRectWithin() and syncPosition(parent) to avoid that climb. Positions have to be synced from
 * the root down.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRole.h"

#include <glm/common.hpp>

#include <limits>
#include <vector>

namespace engine {

RectTransform* RectTransform::of(const GameObject& go) {
    return static_cast<RectTransform*>(LayoutRole::first(go, LayoutRole::kRectTransform));
}

std::optional<Rect> RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return std::nullopt;
    return localRectOf(*parent);
}

Rect RectTransform::rect() const { return rectWithin(parentRect()); }

Rect RectTransform::rectWithin(const std::optional<Rect>& parent) const {
    // In a parent 800 wide, anchors 0 to 1 and a sizeDelta of -20 give 780; with pivot 0.5 the
    // rect then starts at -390.
    const glm::vec2 size = parent ? parent->size * (anchorMax - anchorMin) + sizeDelta : sizeDelta;
    return {-pivot * size, size};
}

void RectTransform::setSize(int axis, float size) {
    const auto parent = parentRect();
    // The inverse of rectWithin() on one axis: in a parent 800 wide, anchors 0 to 0.5 stretch to
    // 400, so a size of 300 needs a sizeDelta of -100.
    const float stretch = parent ? parent->size[axis] * (anchorMax[axis] - anchorMin[axis]) : 0.0f;
    sizeDelta[axis] = size - stretch;
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.min.x, r.min.y, 0.0f}), t.transformPoint({r.min.x, r.max().y, 0.0f}),
            t.transformPoint({r.max().x, r.max().y, 0.0f}), t.transformPoint({r.max().x, r.min.y, 0.0f})};
}

std::optional<Rect> RectTransform::localRectOf(const Transform& t) {
    if (const auto* rt = of(t.gameObject())) return rt->rect();
    if (!t.parent()) return std::nullopt;
    auto parent = localRectOf(*t.parent());
    if (!parent) return std::nullopt;
    return plainRectWithin(t, *parent);
}

Rect RectTransform::plainRectWithin(const Transform& t, const Rect& parent) {
    const glm::vec3 p = t.localPosition();
    // The rect keeps its place in the parent, so the origin's shift is subtracted: a parent min of
    // (-50, -50) and a child at (10, 0) give (-60, -50).
    return Rect{parent.min - glm::vec2(p.x, p.y), parent.size};
}

std::optional<Rect> RectTransform::worldRectOf(const Transform& t) {
    const auto local = localRectOf(t);
    if (!local) return std::nullopt;
    const glm::vec2 lo = local->min, hi = local->max();
    // lowest() and not min(), which for float is the smallest positive value and would spoil boxes
    // at negative coordinates.
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (glm::vec2 c : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
        const glm::vec3 w = t.transformPoint({c.x, c.y, 0.0f});
        min = glm::min(min, glm::vec2(w.x, w.y));
        max = glm::max(max, glm::vec2(w.x, w.y));
    }
    return Rect{min, max - min};
}

void RectTransform::syncPosition() {
    const auto parent = parentRect();
    if (!parent) return;  // a canvas places its own root
    syncPosition(*parent);
}

void RectTransform::syncPosition(const Rect& parent) {
    Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    const glm::vec2 at(local.x, local.y);
    // Someone moved the Transform since the last pass: that is the new anchored position.
    if (placed_ && at != placedAt_) anchoredPosition = at - referencePoint_;
    referencePoint_ = parent.min + parent.size * glm::mix(anchorMin, anchorMax, pivot);
    const glm::vec2 wanted = referencePoint_ + anchoredPosition;
    if (wanted != at) t.setLocalPosition({wanted.x, wanted.y, local.z});
    placedAt_ = wanted;
    placed_ = true;
}

void RectTransform::forceUpdate() {
    std::vector<Transform*> chain;
    for (Transform* t = &transform(); t; t = t->parent()) chain.push_back(t);
    // Root first, and a canvas before its own RectTransform, because each step reads the rects
    // above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject& go = (*it)->gameObject();
        if (auto* canvas = LayoutRole::first(go, LayoutRole::kCanvas)) static_cast<Canvas*>(canvas)->place();
        if (auto* rt = of(go)) rt->syncPosition();
    }
}

void RectTransform::onEnable() { forceUpdate(); }

}  // namespace engine
