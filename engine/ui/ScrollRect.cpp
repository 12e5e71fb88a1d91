/*
 * Scrolls the content by comparing its box with the viewport's, both in world space, and shifting
 * its anchored position by the difference. Reading, setting and dragging each start with
 * worldRects() and give up when it fails; both ways of moving end in moveContent(), which brings
 * the layout up to date at once.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

bool ScrollRect::worldRects(Rect& contentRect, Rect& viewRect) const {
    const RectTransform* c = content.get();
    if (!c) return false;
    const Transform& view = viewport ? viewport->transform() : transform();
    auto cr = RectTransform::worldRectOf(c->transform());
    auto vr = RectTransform::worldRectOf(view);
    if (!cr || !vr) return false;
    contentRect = *cr;
    viewRect = *vr;
    return true;
}

void ScrollRect::moveContent(glm::vec2 worldDelta) {
    RectTransform& c = *content;
    const Transform* parent = c.transform().parent();
    const glm::vec3 scale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // anchoredPosition is in the parent's units: 20 world pixels under a scale of 2 are 10 units.
    // A zero scale moves nothing instead of dividing by zero.
    c.anchoredPosition += glm::vec2(scale.x != 0 ? worldDelta.x / scale.x : 0.0f, scale.y != 0 ? worldDelta.y / scale.y : 0.0f);
    c.forceUpdate();
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Rect c, v;
    if (!worldRects(c, v)) return {0.0f, 0.0f};
    glm::vec2 n{0.0f};
    for (int a = 0; a < 2; ++a) {
        const float range = c.size[a] - v.size[a];
        // Content 1000 wide in a view of 400 has a range of 600; with its left edge 150 before the
        // view's, the result is 0.25.
        if (range > 0.0f) n[a] = std::clamp((v.min[a] - c.min[a]) / range, 0.0f, 1.0f);
    }
    return n;
}

void ScrollRect::setNormalizedPosition(glm::vec2 position) {
    Rect c, v;
    if (!worldRects(c, v)) return;
    glm::vec2 delta{0.0f};
    for (int a = 0; a < 2; ++a) {
        const float range = c.size[a] - v.size[a];
        if (range > 0.0f) delta[a] = (v.min[a] - std::clamp(position[a], 0.0f, 1.0f) * range) - c.min[a];
    }
    moveContent(delta);
}

glm::vec2 ScrollRect::anchoredPositionShowing(const Transform& target) const {
    const glm::vec3 p = transform().inverseTransformPoint(content->transform().position());
    const glm::vec3 q = transform().inverseTransformPoint(target.position());
    return {p.x - q.x, p.y - q.y};
}

void ScrollRect::drag(glm::vec2 screenDelta) {
    Rect c, v;
    if (!worldRects(c, v)) return;
    const bool axis[2] = {horizontal, vertical};
    glm::vec2 delta(screenDelta.x, -screenDelta.y);
    for (int a = 0; a < 2; ++a) {
        if (!axis[a]) {
            delta[a] = 0.0f;
            continue;
        }
        // For a view from 0 to 400, content 1000 wide may start between -600 and 0, and content
        // 100 wide between 0 and 300. Content that code placed outside these bounds is pulled back
        // by the next drag on that axis.
        const float lo = std::min(v.min[a], v.max()[a] - c.size[a]);
        const float hi = std::max(v.min[a], v.max()[a] - c.size[a]);
        delta[a] = std::clamp(c.min[a] + delta[a], lo, hi) - c.min[a];
    }
    moveContent(delta);
}

}  // namespace engine
