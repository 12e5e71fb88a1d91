#pragma once
#include "kits/traffic/RoadNetwork.h"

#include <glm/vec3.hpp>

#include <vector>

namespace kits::traffic {

// Ways through the town along its driving lanes, the way traffic drives them: on the right-hand
// side, across junctions only onto the lanes a car may take there.
class RoutePlanner {
public:
    // The shortest way from the lane point nearest `from` to the lane point nearest `to`, as the
    // polyline of lane points between them; empty when `to` cannot be reached that way.
    static std::vector<glm::vec3> plan(const RoadNetwork& network, glm::vec3 from, glm::vec3 to);

    // Where a point lies on the network: on which lane and how far along it.
    struct LanePoint {
        int lane = -1;
        float along = 0.0f;
        glm::vec3 point{0.0f};
    };
    // The lane point nearest `p`; lane -1 when the network has no lanes.
    static LanePoint nearest(const RoadNetwork& network, glm::vec3 p);
};

}  // namespace kits::traffic
