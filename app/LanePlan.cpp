/*
 * Geometry for planning rides before they are ridden. Lane routes come from the route planner as
 * lists of points, which can then be measured or tested against a box seen from above. The U-turn
 * is built from the bike's pose alone, without the lanes, and its end point is available
 * separately so that a route can be planned from there before the turn is chosen.
 */
#include "app/LanePlan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/RoutePlanner.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// How finely a line is walked when it is checked against a box.
constexpr float kSampleMetres = 0.5f;
// From one lane's middle to the other's on a two-lane road; the turn is a half circle this far
// ahead, and the bike rides on back along the other lane this far past where it started.
constexpr float kLaneWidth = 3.5f;
constexpr float kTurnAhead = 6.0f;
constexpr float kRunOut = 6.0f;

glm::vec3 flatForward(const engine::Transform& t) {
    // A bike pointing straight up or down has no flat heading, and normalizing a zero vector would
    // give NaN, so +z stands in.
    glm::vec3 f = t.forward();
    f.y = 0.0f;
    return glm::length(f) > 1e-3f ? glm::normalize(f) : glm::vec3(0.0f, 0.0f, 1.0f);
}

// To the right of `forward`, seen from above (+z forward, +x right).
glm::vec3 rightOf(glm::vec3 forward) { return {forward.z, 0.0f, -forward.x}; }

}  // namespace

bool FlatBox::covers(glm::vec3 p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z; }

glm::vec3 FlatBox::centre() const { return (min + max) * 0.5f; }

engine::Ref<kits::traffic::RoadNetwork> LanePlan::network() {
    return engine::Resources::loadAsset<kits::traffic::RoadNetwork>("World/Roads");
}

std::vector<glm::vec3> LanePlan::through(const kits::traffic::RoadNetwork& roads, glm::vec3 from,
                                         const std::vector<glm::vec3>& points) {
    std::vector<glm::vec3> line;
    for (const glm::vec3& point : points) {
        // Each leg starts where the planner ended the last one, which keeps the line joined even
        // if that is not exactly the requested point. One unreachable point discards the whole
        // line; an empty list of points gives an empty line as well.
        auto leg = kits::traffic::RoutePlanner::plan(roads, from, point);
        if (leg.empty()) return {};
        from = leg.back();
        line.insert(line.end(), leg.begin(), leg.end());
    }
    return line;
}

float LanePlan::length(const std::vector<glm::vec3>& line) {
    float metres = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) metres += glm::distance(line[i - 1], line[i]);
    return metres;
}

bool LanePlan::touches(const std::vector<glm::vec3>& line, const FlatBox& box, float margin) {
    const FlatBox grown{box.min - glm::vec3(margin), box.max + glm::vec3(margin)};
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (grown.covers(line[i])) return true;
        if (i == 0) continue;
        const float span = glm::distance(line[i - 1], line[i]);
        // Points between the ends are tested so that a long segment cannot jump over a small box.
        // A span of 1.2 m gives 3 steps, so it is tested at 0.4 m and 0.8 m; a span of zero gives
        // no steps.
        const int steps = static_cast<int>(std::ceil(span / kSampleMetres));
        for (int s = 1; s < steps; ++s) {
            if (grown.covers(glm::mix(line[i - 1], line[i], static_cast<float>(s) / static_cast<float>(steps)))) return true;
        }
    }
    return false;
}

FlatBox LanePlan::boxOf(const engine::BoxCollider& collider) {
    const engine::Transform& t = collider.transform();
    const glm::vec3 half = collider.size * 0.5f;
    // Starts inside out, so the first corner sets both min and max. The three low bits of the
    // index pick the signs: corner 5 is +x, -y, +z. All eight are needed because a rotation can
    // make any of them the outermost.
    FlatBox box{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 p = t.transformPoint(collider.center + half * sign);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

std::vector<glm::vec3> LanePlan::uTurn(const engine::Transform& bike) {
    const glm::vec3 p = bike.position();
    const glm::vec3 f = flatForward(bike);
    const glm::vec3 left = -rightOf(f);
    const float r = kLaneWidth / 2.0f;
    const glm::vec3 centre = p + f * kTurnAhead + left * r;
    // For a bike at the origin facing +z the points are (0, 0, 4), (0, 0, 6), (-1.75, 0, 7.75),
    // (-3.5, 0, 6) and (-3.5, 0, -6): up the lane, round to the left, then back past the start.
    return {p + f * (kTurnAhead - 2.0f), centre - left * r, centre + f * r, centre + left * r, turnedRound(bike)};
}

glm::vec3 LanePlan::turnedRound(const engine::Transform& bike) {
    const glm::vec3 f = flatForward(bike);
    return bike.position() - rightOf(f) * kLaneWidth - f * kRunOut;
}

engine::Ref<engine::Transform> LanePlan::marker(glm::vec3 position) {
    auto object = engine::GameObject::create("AutoplayMarker");
    object->transform().setPosition(position);
    return object->transformRef();
}

}  // namespace app
