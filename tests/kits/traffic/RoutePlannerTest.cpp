#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/RoutePlanner.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using kits::traffic::RoadNetwork;
using kits::traffic::RoutePlanner;

// A square ring of two-way roads A-B-C-D 100 m a side, a spur from B east to the dead end E, and
// a road F-G far off that nothing connects to. Lanes are 3.5 m wide, 1.75 m either side of the
// centre line; a lane going east lies south of it (-z), one going west north of it (+z).
std::shared_ptr<RoadNetwork> ringWithSpur() {
    const auto doc = nlohmann::json::parse(R"({"kind": "road network",
        "junctions": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [100, 0, 0]},
                      {"name": "C", "position": [100, 0, 100]}, {"name": "D", "position": [0, 0, 100]},
                      {"name": "E", "position": [200, 0, 0]},
                      {"name": "F", "position": [1000, 0, 0]}, {"name": "G", "position": [1100, 0, 0]}],
        "roads": [{"name": "AB", "from": "A", "to": "B", "points": [[8, 0, 0], [92, 0, 0]]},
                  {"name": "BC", "from": "B", "to": "C", "points": [[100, 0, 8], [100, 0, 92]]},
                  {"name": "CD", "from": "C", "to": "D", "points": [[92, 0, 100], [8, 0, 100]]},
                  {"name": "DA", "from": "D", "to": "A", "points": [[0, 0, 92], [0, 0, 8]]},
                  {"name": "BE", "from": "B", "to": "E", "points": [[108, 0, 0], [192, 0, 0]]},
                  {"name": "FG", "from": "F", "to": "G", "points": [[1008, 0, 0], [1092, 0, 0]]}]})");
    std::vector<std::string> errors;
    auto network = RoadNetwork::parse(doc, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return network;
}

float length(const std::vector<glm::vec3>& route) {
    float total = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) total += glm::distance(route[i - 1], route[i]);
    return total;
}

bool passesNear(const std::vector<glm::vec3>& route, glm::vec3 p, float within) {
    kits::traffic::Lane line;
    line.points = route;
    return line.distanceTo(p) < within;
}

// The longest step between route points: a hop across a junction, never a jump across town.
float longestHop(const std::vector<glm::vec3>& route, const RoadNetwork& network) {
    float longest = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const glm::vec3 mid = (route[i - 1] + route[i]) * 0.5f;
        const bool onLane = std::any_of(network.lanes().begin(), network.lanes().end(),
                                        [&](const auto& lane) { return lane.distanceTo(mid) < 0.05f; });
        if (!onLane) longest = std::max(longest, glm::distance(route[i - 1], route[i]));
    }
    return longest;
}

// Whether every point of the route lies on the paving: a road's band or a junction's plate.
bool onThePaving(const std::vector<glm::vec3>& route, const RoadNetwork& network) {
    return std::all_of(route.begin(), route.end(), [&](glm::vec3 p) {
        for (const auto& j : network.junctions())
            if (glm::distance(p, j.position) <= j.radius) return true;
        for (const auto& road : network.roads()) {
            kits::traffic::Lane centre;
            centre.points = road.points;
            if (centre.distanceTo(p) <= road.width * 0.5f) return true;
        }
        return false;
    });
}

struct RouteCase {
    const char* what;
    glm::vec3 from;
    glm::vec3 to;
    glm::vec3 start;  // where the route begins: on the lane nearest `from`
    glm::vec3 end;    // and ends: on the lane nearest `to`
    float minLength;
    float maxLength;
    std::vector<glm::vec3> via;
};

TEST(RoutePlannerTest, RidesTheLanesInTheirDirection) {
    const auto network = ringWithSpur();
    const std::vector<RouteCase> cases{
        {"ahead on the same lane", {40, 0, -6}, {60, 0, -6}, {40, 0, -1.75f}, {60, 0, -1.75f}, 19.9f, 20.1f, {}},
        // A goal behind on the same lane is only reached round the ring, never by turning back.
        {"behind on the same lane", {60, 0, -3}, {40, 0, -3}, {60, 0, -1.75f}, {40, 0, -1.75f}, 330.0f, 400.0f,
         {{100, 0, 50}, {50, 0, 100}, {0, 0, 50}}},
        {"round the corner", {50, 0, -5}, {105, 0, 50}, {50, 0, -1.75f}, {101.75f, 0, 50}, 90.0f, 110.0f, {}},
        // The far side of the spur is reached by turning round at its dead end, in a loop over the
        // junction's plate that reaches beyond the lane ends.
        {"back from the dead end", {50, 0, -5}, {150, 0, 5}, {50, 0, -1.75f}, {150, 0, 1.75f}, 190.0f, 215.0f,
         {{192, 0, -1.75f}, {197.5f, 0, 0}}},
        // Starting on the west-going lane, the first way east is round the ring.
        {"west-going start", {50, 0, 4}, {150, 0, -4}, {50, 0, 1.75f}, {150, 0, -1.75f}, 340.0f, 420.0f,
         {{0, 0, 50}, {50, 0, 100}, {100, 0, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto route = RoutePlanner::plan(*network, c.from, c.to);
        ASSERT_GE(route.size(), 2u);
        EXPECT_LT(glm::distance(route.front(), c.start), 0.05f);
        EXPECT_LT(glm::distance(route.back(), c.end), 0.05f);
        EXPECT_GT(length(route), c.minLength);
        EXPECT_LT(length(route), c.maxLength);
        EXPECT_LT(longestHop(route, *network), 20.0f);
        EXPECT_TRUE(onThePaving(route, *network));
        for (glm::vec3 v : c.via) EXPECT_TRUE(passesNear(route, v, 5.0f)) << v.x << ", " << v.z;
    }
}

// The closest the two ways come, `a` walked every 10 cm against `b`'s line.
float closestApproach(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    kits::traffic::Lane walked, line;
    walked.points = a;
    line.points = b;
    float closest = 1e9f;
    for (float d = 0.0f; d <= walked.length(); d += 0.1f) closest = std::min(closest, line.distanceTo(walked.pointAt(d)));
    return closest;
}

// Round a corner and back the other way the two ways keep about a lane apart through the junction,
// as the cars' curves do: a straight hop across the outside of the bend cuts within 2.5 m of the
// inside curve, where a bike waiting to turn has its nose in the way of the cars coming round.
TEST(RoutePlannerTest, TheTwoWaysRoundACornerKeepALaneApart) {
    const auto network = ringWithSpur();
    const auto round = RoutePlanner::plan(*network, {50, 0, -5}, {105, 0, 50});
    const auto back = RoutePlanner::plan(*network, {95, 0, 50}, {50, 0, 5});
    ASSERT_GE(round.size(), 2u);
    ASSERT_GE(back.size(), 2u);
    EXPECT_GT(closestApproach(round, back), 3.0f);
    EXPECT_GT(closestApproach(back, round), 3.0f);
    EXPECT_TRUE(onThePaving(round, *network));
    EXPECT_TRUE(onThePaving(back, *network));
}

TEST(RoutePlannerTest, AGoalOnRoadsThatDoNotConnectIsUnreachable) {
    const auto network = ringWithSpur();
    EXPECT_TRUE(RoutePlanner::plan(*network, {50, 0, -5}, {1050, 0, 3}).empty());
    EXPECT_TRUE(RoutePlanner::plan(*network, {1050, 0, 3}, {50, 0, -5}).empty());
    // Within the far road itself the way is there.
    EXPECT_FALSE(RoutePlanner::plan(*network, {1020, 0, -3}, {1050, 0, 3}).empty());
}

}  // namespace
