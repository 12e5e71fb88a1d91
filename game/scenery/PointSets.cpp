/*
 * Creates marks as children of each row's first point and keeps them in Grid, one entry per
 * distance step. UpdatePoints destroys the previous marks before laying new ones, so repeated
 * calls do not pile them up. A numpoints of 0 or less just clears the grid.
 */
#include "game/scenery/PointSets.h"

#include "engine/core/Log.h"
#include "game/scenery/DrawGizmos.h"

#include <string>

namespace game {

void PointSets::UpdatePoints() {
    clearGrid();
    // Counting from 1 keeps marks off the first point itself: with sepDist 2 they lie 2, 4 and 6
    // away.
    for (int i = 1; i <= numpoints; ++i) {
        xyGrid& step = Grid.emplace_back();
        for (const Points& row : points) {
            if (!row.firstPoint) {
                engine::logError("PointSets at {}: a row has no first point, it gets no marks", describe());
                // A skipped row shortens this step's list, so later rows sit at a lower index.
                continue;
            }
            step.points.push_back(addMark(*row.firstPoint, row.sepDist * static_cast<float>(i), i));
        }
    }
}

void PointSets::clearGrid() {
    for (const xyGrid& step : Grid)
        for (const auto& mark : step.points)
            if (mark) engine::Object::destroy(mark->gameObjectRef());
    Grid.clear();
}

engine::Ref<engine::Transform> PointSets::addMark(engine::GameObject& first, float distance, int step) {
    engine::Transform& origin = first.transform();
    auto mark = engine::GameObject::create(first.name + " " + std::to_string(step));
    mark->transform().setPositionAndRotation(origin.position() + origin.forward() * distance, origin.rotation());
    mark->transform().setParent(&origin, true);
    mark->addComponent<DrawGizmos>();
    return mark->transformRef();
}

std::vector<engine::Ref<engine::Transform>> PointSets::returnPoints() const {
    std::vector<engine::Ref<engine::Transform>> all;
    for (const xyGrid& step : Grid) all.insert(all.end(), step.points.begin(), step.points.end());
    return all;
}

}  // namespace game
