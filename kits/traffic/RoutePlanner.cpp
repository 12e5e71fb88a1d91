#include "kits/traffic/RoutePlanner.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace kits::traffic {
namespace {

constexpr float kUnreached = std::numeric_limits<float>::infinity();

// The lane's points from `from` to `to` metres along it, both ends included.
void appendPart(const Lane& lane, float from, float to, std::vector<glm::vec3>& out) {
    out.push_back(lane.pointAt(from));
    float along = 0.0f;
    for (std::size_t i = 1; i < lane.points.size(); ++i) {
        along += glm::distance(lane.points[i - 1], lane.points[i]);
        if (along > from && along < to) out.push_back(lane.points[i]);
    }
    out.push_back(lane.pointAt(to));
}

// Drops repeated points where a lane ends just where the next begins.
std::vector<glm::vec3> withoutRepeats(std::vector<glm::vec3> route) {
    route.erase(std::unique(route.begin(), route.end(),
                            [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 0.01f; }),
                route.end());
    return route;
}

void appendWhole(const Lane& lane, std::vector<glm::vec3>& out) {
    out.insert(out.end(), lane.points.begin(), lane.points.end());
}

// Turning round at a dead end, from the end of `a` onto the start of `b` (the same road's other
// side): a loop out over the junction's plate wide enough for a bike's lock, not a hop straight
// across. Its centre lies 2 m into the junction beyond the midpoint of the two lane ends.
void appendTurnRound(const Lane& a, const Lane& b, const Junction& junction, std::vector<glm::vec3>& out) {
    const glm::vec3 from = a.points.back();
    const glm::vec3 to = b.points.front();
    const glm::vec3 mid = (from + to) * 0.5f;
    glm::vec3 across = to - from;
    glm::vec3 ahead = from - a.points[a.points.size() - 2];
    across.y = ahead.y = 0.0f;
    if (glm::dot(across, across) < 1e-6f || glm::dot(ahead, ahead) < 1e-6f) return;
    across = glm::normalize(across);
    ahead = glm::normalize(ahead);
    const float radius = std::clamp(junction.radius - 4.5f, 1.0f, 3.5f);
    const glm::vec3 centre = mid + ahead * 2.0f;
    constexpr int kPieces = 8;
    for (int i = 0; i <= kPieces; ++i) {
        const float angle = glm::pi<float>() * static_cast<float>(i) / kPieces;
        out.push_back(centre + ahead * (radius * std::sin(angle)) - across * (radius * std::cos(angle)));
    }
}

// From the end of `a` across the junction onto the start of `b` on another road, the way the cars
// take it: cutting straight across a bend would put the bike on the inside curve of the cars
// coming the other way.
void appendAcross(const Lane& a, const Lane& b, std::vector<glm::vec3>& out) {
    if (a.points.size() < 2 || b.points.size() < 2) return;
    const glm::vec3 from = a.points.back();
    const glm::vec3 to = b.points.front();
    if (glm::distance(from, to) < 0.05f) return;
    const auto curve = Lane::acrossJunction(from, from - a.points[a.points.size() - 2], to, b.points[1] - to);
    out.insert(out.end(), curve.begin(), curve.end());
}

// The hop across the junction from the end of `a` to the start of `b`.
float gap(const Lane& a, const Lane& b) {
    return glm::distance(a.points.back(), b.points.front());
}

}  // namespace

RoutePlanner::LanePoint RoutePlanner::nearest(const RoadNetwork& network, glm::vec3 p) {
    LanePoint best;
    float bestDistance = std::numeric_limits<float>::max();
    const auto& lanes = network.lanes();
    for (std::size_t l = 0; l < lanes.size(); ++l) {
        float along = 0.0f;
        const auto& pts = lanes[l].points;
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const glm::vec3 a = pts[i - 1];
            const glm::vec3 ab = pts[i] - a;
            const float len = glm::length(ab);
            const float t = len > 0.0f ? std::clamp(glm::dot(p - a, ab) / (len * len), 0.0f, 1.0f) : 0.0f;
            const glm::vec3 q = a + ab * t;
            const float d = glm::distance(p, q);
            if (d < bestDistance) {
                bestDistance = d;
                best = {static_cast<int>(l), along + len * t, q};
            }
            along += len;
        }
    }
    return best;
}

std::vector<glm::vec3> RoutePlanner::plan(const RoadNetwork& network, glm::vec3 from, glm::vec3 to) {
    const LanePoint start = nearest(network, from);
    const LanePoint goal = nearest(network, to);
    if (start.lane < 0 || goal.lane < 0) return {};
    const auto& lanes = network.lanes();
    std::vector<glm::vec3> route;
    if (start.lane == goal.lane && goal.along >= start.along) {
        appendPart(lanes[start.lane], start.along, goal.along, route);
        return withoutRepeats(std::move(route));
    }

    // Dijkstra over lanes: the cost of a lane is the way to its start. The start lane is only
    // entered again by coming round to it, so a goal behind on the same lane goes round the block.
    const std::size_t n = lanes.size();
    std::vector<float> cost(n, kUnreached);
    std::vector<int> previous(n, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const Lane& first = lanes[start.lane];
    const float leave = first.length() - start.along;
    for (int next : first.next) {
        const float c = leave + gap(first, lanes[next]);
        if (c < cost[next]) {
            cost[next] = c;
            open.push({c, next});
        }
    }
    while (!open.empty()) {
        const auto [c, l] = open.top();
        open.pop();
        if (c > cost[l] || l == goal.lane) continue;
        const Lane& lane = lanes[l];
        for (int next : lane.next) {
            const float through = c + lane.length() + gap(lane, lanes[next]);
            // Not `>=`: a length that is not a number must not reopen a lane forever.
            if (!(through < cost[next])) continue;
            cost[next] = through;
            previous[next] = l;
            open.push({through, next});
        }
    }
    if (cost[goal.lane] == kUnreached) return {};

    std::vector<int> chain{goal.lane};
    for (int l = previous[goal.lane]; l >= 0; l = previous[l]) chain.push_back(l);
    chain.push_back(start.lane);
    std::reverse(chain.begin(), chain.end());
    appendPart(first, start.along, first.length(), route);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const Lane& before = lanes[chain[i - 1]];
        const Lane& lane = lanes[chain[i]];
        if (before.road == lane.road) appendTurnRound(before, lane, network.junctions()[before.endJunction], route);
        else appendAcross(before, lane, route);
        if (i + 1 < chain.size()) appendWhole(lane, route);
        else appendPart(lane, 0.0f, goal.along, route);
    }
    return withoutRepeats(std::move(route));
}

}  // namespace kits::traffic
