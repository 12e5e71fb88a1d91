/*
 * Lays children along axis_ by indexing vector components, so one code path serves rows and
 * columns. arrange() first sums the block's length, then walks a cursor through it; both steps
 * take sizes from childSize(), which keeps the alignment true to what is placed.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

float alignFactor(TextAnchor a, int axis) { return axis == 0 ? horizontalFactor(a) : verticalFactor(a); }

}  // namespace

glm::vec2 HorizontalOrVerticalLayoutGroup::childSize(const RectTransform& child, glm::vec2 inner) const {
    glm::vec2 size = child.size();
    const bool control[2] = {childControlWidth, childControlHeight};
    for (int a = 0; a < 2; ++a) {
        if (!control[a]) continue;
        size[a] = a == axis_ ? preferredSizeOf(child)[a] : inner[a];
    }
    return size;
}

float HorizontalOrVerticalLayoutGroup::mainLength(const std::vector<RectTransform*>& children, glm::vec2 inner) const {
    float length = 0.0f;
    for (const RectTransform* c : children) length += childSize(*c, inner)[axis_];
    // The size is unsigned: without the check an empty group would wrap to a huge gap count.
    if (!children.empty()) length += spacing * static_cast<float>(children.size() - 1);
    return length;
}

void HorizontalOrVerticalLayoutGroup::arrange() {
    const auto children = layoutChildren();
    const glm::vec2 inner = innerSize();
    const int cross = 1 - axis_;
    const glm::vec2 start{static_cast<float>(padding.left), static_cast<float>(padding.top)};
    // The leftover length is shared out by alignment: inner 300, block 200 and factor 0.5 start 50
    // past the padding. A block that is too long makes it negative and shifts the start back.
    float cursor = start[axis_] + (inner[axis_] - mainLength(children, inner)) * alignFactor(childAlignment, axis_);
    for (RectTransform* c : children) {
        const glm::vec2 size = childSize(*c, inner);
        glm::vec2 topLeft;
        topLeft[axis_] = cursor;
        topLeft[cross] = start[cross] + (inner[cross] - size[cross]) * alignFactor(childAlignment, cross);
        place(*c, topLeft, size);
        cursor += size[axis_] + spacing;
    }
}

glm::vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
    const auto children = layoutChildren();
    const glm::vec2 inner = innerSize();
    glm::vec2 size{0.0f};
    size[axis_] = mainLength(children, inner);
    // Across the axis the largest current child size counts, read directly because childSize()
    // would answer with the group's own inner size for a controlled child.
    for (const RectTransform* c : children) size[1 - axis_] = std::max(size[1 - axis_], c->size()[1 - axis_]);
    return size + paddingSize();
}

}  // namespace engine
