#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

namespace engine {

// A scroll view: its content moves inside the viewport, by dragging (on the enabled axes, kept
// within the viewport's bounds) or from code. Code may put the content anywhere.
class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rect
    bool horizontal = true;
    bool vertical = true;

    // Per axis 0..1: x 0 = the content's left edge at the viewport's left edge, 1 = the right edges
    // together; y 0 = the bottoms together, 1 = the tops. 0 on an axis where the content fits.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    // The content anchored position that brings `target` to the content's anchor: the content's
    // position minus the target's, both in the scroll view's local space. Bring the layout up to
    // date first (UiSystem::forceUpdateCanvases).
    glm::vec2 anchoredPositionShowing(const Transform& target) const;
    // A drag of `screenDelta` pixels (y down).
    void drag(glm::vec2 screenDelta);

private:
    bool worldRects(Rect& contentRect, Rect& viewRect) const;
    void moveContent(glm::vec2 worldDelta);

public:
    BOOST_DESCRIBE_CLASS(ScrollRect, (Behaviour), (content, viewport, horizontal, vertical), (), ())
};

}  // namespace engine
