#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <boost/describe.hpp>

#include <vector>

namespace game {

// One row start of a point grid: marks are laid along firstPoint's forward direction, sepDist
// apart.
struct Points {
    engine::Ref<engine::GameObject> firstPoint;
    std::vector<engine::Ref<engine::GameObject>> pts;
    float sepDist = 2.0f;  // metres
};
BOOST_DESCRIBE_STRUCT(Points, (), (firstPoint, pts, sepDist))

// The marks at one distance step, one per row.
struct xyGrid {
    std::vector<engine::Ref<engine::Transform>> points;
};
BOOST_DESCRIBE_STRUCT(xyGrid, (), (points))

// Lays out a grid of marks for street furniture (benches, bins, bollards along a pavement):
// numpoints steps along each row's direction. UpdatePoints rebuilds the grid; returnPoints lists
// the marks step by step.
class PointSets : public engine::Behaviour {
public:
    std::vector<Points> points;
    std::vector<xyGrid> Grid;
    int numpoints = 0;

    void UpdatePoints();
    std::vector<engine::Ref<engine::Transform>> returnPoints() const;

private:
    void clearGrid();
    engine::Ref<engine::Transform> addMark(engine::GameObject& first, float distance, int step);

public:
    BOOST_DESCRIBE_CLASS(PointSets, (engine::Behaviour), (points, Grid, numpoints, UpdatePoints), (), ())
};

}  // namespace game
