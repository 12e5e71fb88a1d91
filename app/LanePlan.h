#pragma once
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class BoxCollider;
class Transform;
}

namespace kits::traffic {
class RoadNetwork;
}

namespace app {

// A box lying flat in the world, for the demo's sketches of where the bike goes.
struct FlatBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    // Inside, seen from above.
    bool covers(glm::vec3 p) const;
    glm::vec3 centre() const;
};

// The ways along the town's lanes the demo sketches before it rides them, worked out as the
// bike's autopilot plans them, and the markers it gives the autopilot to ride to.
class LanePlan {
public:
    // The town's lanes; null (logged) when they cannot be read.
    static engine::Ref<kits::traffic::RoadNetwork> network();
    // The lane points from `from` through each of `points` in turn, as the autopilot rides them;
    // empty when one cannot be reached.
    static std::vector<glm::vec3> through(const kits::traffic::RoadNetwork& roads, glm::vec3 from,
                                          const std::vector<glm::vec3>& points);
    static float length(const std::vector<glm::vec3>& line);
    // Whether the line comes within `margin` metres of the box, seen from above.
    static bool touches(const std::vector<glm::vec3>& line, const FlatBox& box, float margin);
    // The world box around a box collider, however its object is turned and scaled.
    static FlatBox boxOf(const engine::BoxCollider& collider);
    // A U-turn from where the bike stands across to the other lane, as points to ride; and
    // where it ends, facing back the way the bike came.
    static std::vector<glm::vec3> uTurn(const engine::Transform& bike);
    // About what the U-turn adds to a way.
    static constexpr float turnMetres = 20.0f;
    static glm::vec3 turnedRound(const engine::Transform& bike);
    // An empty object at `position` in the running scene (it goes with the scene), to ride to.
    static engine::Ref<engine::Transform> marker(glm::vec3 position);
};

}  // namespace app
