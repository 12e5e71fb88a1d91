#include "app/LakeErrand.h"

#include "app/AutoplayRide.h"
#include "app/LanePlan.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeDrowningInWater.h"
#include "game/missions/levelGoalComplete.h"
#include "kits/traffic/RoadNetwork.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace app {
namespace {

// A lane point counts as beside the water within this distance of it, at ground level below this
// height (the bridge is higher).
constexpr float kBesideWater = 40.0f;
constexpr float kGroundLevel = 0.3f;
// Where the bike ends up: this far into the water from the shore it reaches first, and this far
// to the side of the road, away from the bridge's banks; never nearer the far shores than kInside.
constexpr float kIntoWater = 20.0f;
constexpr float kAside = 25.0f;
constexpr float kInside = 4.0f;
constexpr float kClearOfGoal = 1.0f;

float flatDistance(glm::vec3 p, const FlatBox& box) {
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dz = std::max({box.min.z - p.z, 0.0f, p.z - box.max.z});
    return std::hypot(dx, dz);
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

struct Shore {
    glm::vec3 exit{0.0f};
    glm::vec3 heading{0.0f};  // along the lane there
    float metres = std::numeric_limits<float>::infinity();
};

// The nearest exit by the lanes, on a way that keeps clear of `avoid` (the goal: passing it would
// end the mission before the lake).
Shore nearestShore(const kits::traffic::RoadNetwork& roads, glm::vec3 from, const FlatBox& water,
                   const std::optional<FlatBox>& avoid) {
    Shore best;
    for (const auto& lane : roads.lanes()) {
        for (std::size_t i = 0; i < lane.points.size(); ++i) {
            const glm::vec3 p = lane.points[i];
            if (p.y > kGroundLevel || water.covers(p) || flatDistance(p, water) > kBesideWater) continue;
            const glm::vec3 along = i + 1 < lane.points.size() ? lane.points[i + 1] - p : p - lane.points[i - 1];
            if (glm::length(flat(along)) < 1e-3f) continue;
            const auto line = LanePlan::through(roads, from, {p});
            if (line.empty() || (avoid && LanePlan::touches(line, *avoid, kClearOfGoal))) continue;
            const float metres = LanePlan::length(line);
            if (metres < best.metres) best = {p, glm::normalize(flat(along)), metres};
        }
    }
    return best;
}

// Into the water from the shore nearest the exit, on the right-hand side of the way the lane runs.
glm::vec3 intoTheWater(const Shore& shore, const FlatBox& water) {
    const glm::vec3 edge(std::clamp(shore.exit.x, water.min.x, water.max.x), shore.exit.y,
                         std::clamp(shore.exit.z, water.min.z, water.max.z));
    glm::vec3 inward = flat(edge - shore.exit);
    if (glm::length(inward) < 1e-3f) inward = flat(water.centre() - shore.exit);
    inward = glm::normalize(inward);
    const glm::vec3 right(shore.heading.z, 0.0f, -shore.heading.x);
    glm::vec3 target = edge + inward * kIntoWater + right * kAside;
    target.x = std::clamp(target.x, water.min.x + kInside, water.max.x - kInside);
    target.z = std::clamp(target.z, water.min.z + kInside, water.max.z - kInside);
    return target;
}

}  // namespace

LakeErrand::LakeErrand(std::unique_ptr<AutoplayErrand> onTheWay) : onTheWay_(std::move(onTheWay)) {}

AutoplayErrand::Step LakeErrand::step(AutoplayHands& hands) {
    if (onTheWay_) {
        const Step first = onTheWay_->step(hands);
        if (first == Step::Failed) failure = onTheWay_->failure;
        if (first != Step::Ride) return first;
    }
    AutoplayRide& rider = hands.rider();
    if (inTheWater_) return Step::Ride;
    // A U-turn, then the way to the shore: one plan.
    if (turning_ && rider.plans() == plan_ + 1) {
        turning_ = false;
        plan_ = rider.plans();
    }
    // First, and again after the stop on the way sent the rider on along the mission's route.
    if (rider.plans() != plan_ && !planShore(hands)) return Step::Failed;
    if (!rider.arrived()) return Step::Ride;
    hands.say("leaving the road for the lake");
    rider.rideLine({water_}, intoTheWaterSpeed);
    inTheWater_ = true;
    return Step::Ride;
}

bool LakeErrand::planShore(AutoplayHands& hands) {
    auto lake = engine::GameObject::findObjectOfType<game::BikeDrowningInWater>();
    auto collider = lake ? lake->getComponent<engine::BoxCollider>() : engine::Ref<engine::BoxCollider>();
    auto roads = LanePlan::network();
    const auto& bike = hands.rider().bike();
    if (!collider || !roads || !bike) {
        failure = "the town has no lake (a BikeDrowningInWater box), no lanes or no bike";
        return false;
    }
    const FlatBox water = LanePlan::boxOf(*collider);
    std::optional<FlatBox> goalBox;
    auto goal = engine::GameObject::findObjectOfType<game::levelGoalComplete>();
    if (auto box = goal ? goal->getComponent<engine::BoxCollider>() : engine::Ref<engine::BoxCollider>()) goalBox = LanePlan::boxOf(*box);
    const engine::Transform& at = bike->transform();
    Shore shore = nearestShore(*roads, at.position(), water, goalBox);
    Shore turned = nearestShore(*roads, LanePlan::turnedRound(at), water, goalBox);
    turning_ = turned.metres + LanePlan::turnMetres < shore.metres;
    if (turning_) shore = turned;
    if (!std::isfinite(shore.metres)) {
        failure = "no lane at ground level passes near the lake but by the goal";
        return false;
    }
    water_ = intoTheWater(shore, water);
    if (turning_) hands.rider().turnRoundThen({LanePlan::marker(shore.exit)});
    else hands.rider().rideOn({LanePlan::marker(shore.exit)});
    plan_ = hands.rider().plans();
    hands.say(fmt::format("riding {} m to the lake shore at ({:.0f}, {:.0f}){}", std::lround(shore.metres), shore.exit.x,
                          shore.exit.z, turning_ ? " after a U-turn" : ""));
    return true;
}

}  // namespace app
