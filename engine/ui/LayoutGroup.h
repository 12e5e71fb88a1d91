#pragma once
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
BOOST_DESCRIBE_STRUCT(RectOffset, (), (left, right, top, bottom))

// Places the active children of its element (those with a RectTransform), anchored to its top left.
// The layout pass runs every frame and on UiSystem::forceUpdateCanvases.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void arrange() = 0;
    // The size that holds every child with the padding.
    virtual glm::vec2 preferredSize() const = 0;

    // What a layout makes of an element: a group's packed size, a text's preferred size, else its size.
    static glm::vec2 preferredSizeOf(const RectTransform& rt);

    void onEnable() override;

protected:
    std::vector<RectTransform*> layoutChildren() const;
    glm::vec2 paddingSize() const;
    glm::vec2 innerSize() const;
    // Puts `child` with its top left at `topLeft` (from this rect's top left, y down), `size` large.
    void place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const;

public:
    BOOST_DESCRIBE_CLASS(LayoutGroup, (Behaviour), (padding, childAlignment), (), ())
};

}  // namespace engine
