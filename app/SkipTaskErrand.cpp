#include "app/SkipTaskErrand.h"

#include "app/AutoplayRide.h"
#include "app/LanePlan.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/bike/BikeControl.h"
#include "game/missions/levelGoalComplete.h"
#include "kits/traffic/RoadNetwork.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <set>

namespace app {
namespace {

// A way that comes this close to a task volume might brush it.
constexpr float kClearance = 1.5f;

struct Way {
    std::vector<std::string> via;
    std::vector<glm::vec3> points;  // the junctions, then the goal
    float metres = std::numeric_limits<float>::infinity();
};

std::vector<FlatBox> taskVolumes(const engine::GameObject& content) {
    std::vector<FlatBox> boxes;
    for (const auto& collider : content.getComponentsInChildren<engine::BoxCollider>()) {
        if (!collider->isTrigger) continue;
        for (const auto& component : collider->gameObject().components()) {
            const engine::TypeInfo* info = engine::TypeRegistry::instance().of(*component);
            if (info && SkipTaskErrand::isTaskVolume(info->name)) boxes.push_back(LanePlan::boxOf(*collider));
        }
    }
    return boxes;
}

// Straight to the goal, or by way of one or two junctions: the shortest that keeps clear of the tasks.
Way wayRound(const kits::traffic::RoadNetwork& roads, glm::vec3 from, glm::vec3 goal, const std::vector<FlatBox>& tasks) {
    std::vector<Way> candidates{{{}, {goal}}};
    const auto& junctions = roads.junctions();
    for (const auto& a : junctions) {
        candidates.push_back({{a.name}, {a.position, goal}});
        for (const auto& b : junctions)
            if (&a != &b) candidates.push_back({{a.name, b.name}, {a.position, b.position, goal}});
    }
    Way best;
    for (auto& way : candidates) {
        const auto line = LanePlan::through(roads, from, way.points);
        if (line.empty()) continue;
        const bool clear = std::none_of(tasks.begin(), tasks.end(),
                                        [&](const FlatBox& task) { return LanePlan::touches(line, task, kClearance); });
        way.metres = LanePlan::length(line);
        if (clear && way.metres < best.metres) best = way;
    }
    return best;
}

}  // namespace

bool SkipTaskErrand::isTaskVolume(const std::string& type) {
    static const std::set<std::string> volumes{
        "GasolineFuelingAtGasStation",      "GasolineReFuelingAtGasStation",   "EngineOilFilling",
        "CheckPlayerReachedToPickStranger", "CheckPlayerReachedToDropStranger", "CheckPlayerReachedToDrinkWater",
        "BuildCampCheckPoint",              "CheckPlayerReachedForHuntingAnAnimal"};
    return volumes.count(type) > 0;
}

AutoplayErrand::Step SkipTaskErrand::step(AutoplayHands& hands) {
    if (planned_) return Step::Ride;
    planned_ = true;
    auto goal = engine::GameObject::findObjectOfType<game::levelGoalComplete>();
    auto mission = engine::GameObject::findWithTag("Level");
    auto roads = LanePlan::network();
    const auto& bike = hands.rider().bike();
    if (!goal || !mission || !roads || !bike) {
        failure = "the mission has no goal, no \"Level\" object, no bike or no lanes to plan a way round its task";
        return Step::Failed;
    }
    const auto tasks = taskVolumes(mission->transform().root()->gameObject());
    if (tasks.empty()) {
        failure = "the mission has no task volume to leave undone";
        return Step::Failed;
    }
    const Way way = wayRound(*roads, bike->transform().position(), goal->transform().position(), tasks);
    if (!std::isfinite(way.metres)) {
        failure = "every way to the goal passes the mission's task";
        return Step::Failed;
    }
    std::vector<engine::Ref<engine::Transform>> markers;
    for (std::size_t i = 0; i + 1 < way.points.size(); ++i) markers.push_back(LanePlan::marker(way.points[i]));
    markers.push_back(goal->gameObject().transformRef());
    std::string via;
    for (const auto& name : way.via) via += (via.empty() ? " by " : " and ") + name;
    hands.say(fmt::format("leaving the task undone: {} m to the goal{}", std::lround(way.metres), via));
    hands.rider().rideOn(std::move(markers));
    return Step::Ride;
}

}  // namespace app
