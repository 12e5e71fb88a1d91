#pragma once
#include "engine/ui/LayoutGroup.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
BOOST_DESCRIBE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Children in cells of cellSize, row by row from the upper left; Flexible fits as many columns as
// the width holds.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void arrange() override;
    glm::vec2 preferredSize() const override;

private:
    int columnsFor(int count, float innerWidth) const;
    glm::vec2 blockSize(int count, int columns) const;

public:
    BOOST_DESCRIBE_CLASS(GridLayoutGroup, (LayoutGroup), (cellSize, spacing, constraint, constraintCount), (), ())
};

}  // namespace engine
