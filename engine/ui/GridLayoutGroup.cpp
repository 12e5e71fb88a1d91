/*
 * Derives a column count from the children, then the size of the packed block, then each cell's
 * place in it. arrange() and preferredSize() share these steps, so the measured size matches what
 * gets placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::columnsFor(int count, float innerWidth) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return fixed;
        // Rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns. Filling goes row by row,
        // so 4 children get 2 columns and take only 2 rows.
        case GridConstraint::FixedRowCount: return std::max(1, (count + fixed - 1) / fixed);
        case GridConstraint::Flexible: break;
    }
    const float step = cellSize.x + spacing.x;
    // Without a positive step the division below has no meaning, so everything goes in one row.
    if (step <= 0.0f) return std::max(1, count);
    // The last column has no spacing after it, hence the added one: width 320, cells 100 and
    // spacing 10 give 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / step)));
}

glm::vec2 GridLayoutGroup::blockSize(int count, int columns) const {
    if (count == 0) return {0.0f, 0.0f};
    // Fewer children than columns make a narrower block, so alignment works on the cells really
    // used.
    const int cols = std::min(count, columns);
    const int rows = (count + columns - 1) / columns;
    return {static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x,
            static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

void GridLayoutGroup::arrange() {
    const auto children = layoutChildren();
    const int count = static_cast<int>(children.size());
    const glm::vec2 inner = innerSize();
    const int columns = columnsFor(count, inner.x);
    const glm::vec2 block = blockSize(count, columns);
    const glm::vec2 origin = glm::vec2(static_cast<float>(padding.left), static_cast<float>(padding.top)) +
                             (inner - block) * glm::vec2(horizontalFactor(childAlignment), verticalFactor(childAlignment));
    for (int i = 0; i < count; ++i) {
        const glm::vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        place(*children[i], origin + cell * (cellSize + spacing), cellSize);
    }
}

glm::vec2 GridLayoutGroup::preferredSize() const {
    const int count = static_cast<int>(layoutChildren().size());
    return blockSize(count, columnsFor(count, innerSize().x)) + paddingSize();
}

}  // namespace engine
