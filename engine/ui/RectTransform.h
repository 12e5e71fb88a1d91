#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>

namespace engine {

// The layout of a UI element inside its parent's rect. The element's Transform stays the truth for
// rotation and scale; its local position follows the layout fields: x, y = the anchor reference point
// in the parent's rect + anchoredPosition. Moving the Transform directly (setPosition) is taken back
// into anchoredPosition at the next layout pass, so both ways of placing an element work.
//
// Units are canvas units (reference pixels); world space inside a canvas is screen pixels, y up.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rect in the element's own space (origin at the pivot).
    Rect rect() const;
    glm::vec2 size() const { return rect().size; }
    // Sets the size along axis 0 (x) or 1 (y) with the current anchors, as a layout does.
    void setSize(int axis, float size);
    // Corners in canvas world space: lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> worldCorners() const;
    // Places the Transform of this element and of its parents from their layout fields now.
    void forceUpdate();

    // The element's RectTransform, as getComponent finds it but without a type test per component.
    static RectTransform* of(const GameObject& go);
    // The rect of any transform inside a canvas in its own space: a RectTransform's own, or for a
    // plain object its parent's rect (it fills the parent). Empty outside every canvas.
    static std::optional<Rect> localRectOf(const Transform& t);
    // The same for a plain object whose parent's rect is known.
    static Rect plainRectWithin(const Transform& t, const Rect& parent);
    // The same rect in canvas world space, as the box around its corners (rotation and scale included).
    static std::optional<Rect> worldRectOf(const Transform& t);

    void onEnable() override;

    // One layout step for this element (parents must be placed already).
    void syncPosition();
    // The same inside a parent rect the caller already knows, as the layout pass does going down.
    void syncPosition(const Rect& parent);
    // rect() inside a known parent rect (none: the element's own sizeDelta).
    Rect rectWithin(const std::optional<Rect>& parent) const;

private:
    std::optional<Rect> parentRect() const;

    glm::vec2 referencePoint_{0.0f};
    glm::vec2 placedAt_{0.0f};
    bool placed_ = false;

public:
    BOOST_DESCRIBE_CLASS(RectTransform, (Component), (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta), (), ())
};

}  // namespace engine
