#pragma once
#include "engine/ui/LayoutGroup.h"

#include <boost/describe/class.hpp>

namespace engine {

// A row or a column: children one after the other with `spacing` between them, the block placed
// by childAlignment. Controlling a size: along the row or column a child gets its preferred size,
// across it the full inner size. Children keep their own sizes otherwise.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void arrange() override;
    glm::vec2 preferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : axis_(mainAxis) {}

private:
    glm::vec2 childSize(const RectTransform& child, glm::vec2 inner) const;
    float mainLength(const std::vector<RectTransform*>& children, glm::vec2 inner) const;

    int axis_;  // 0: a row, 1: a column

public:
    BOOST_DESCRIBE_CLASS(HorizontalOrVerticalLayoutGroup, (LayoutGroup), (spacing, childControlWidth, childControlHeight), (),
                         ())
};

}  // namespace engine
