/*
 * Plans one route to the goal that keeps clear of the trigger boxes of the mission's task, then
 * hands it to the rider. The first step gathers the goal, the boxes and the lane network, and has
 * wayRound compare candidate routes; later steps only answer Ride. A candidate is a short list of
 * waypoints, which LanePlan turns into a line along the lanes; that line is what gets measured and
 * tested against the boxes. When something needed is absent or no route is clear, step sets
 * failure and returns Failed.
 */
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
#include <optional>
#include <set>

namespace app {
namespace {

// A way that comes this close to a task volume might brush it.
constexpr float kClearance = 1.5f;
constexpr float kLaneWidth = 3.5f;

// The box stays empty when the goal has no BoxCollider; goalPoints then offers the centre alone.
struct GoalArea {
    glm::vec3 centre{0.0f};
    std::optional<FlatBox> box;
};

// The length starts infinite, so a Way that was never filled in loses every comparison, and step
// can tell from it that no route was found.
struct Way {
    std::vector<std::string> via;
    std::vector<glm::vec3> points;  // the junctions, then the goal
    bool turned = false;            // after a U-turn where the bike starts
    float metres = std::numeric_limits<float>::infinity();
};

std::vector<FlatBox> taskVolumes(const engine::GameObject& content) {
    std::vector<FlatBox> boxes;
    for (const auto& collider : content.getComponentsInChildren<engine::BoxCollider>()) {
        // Only triggers count: a solid collider on the same object is not a place where the task
        // starts.
        if (!collider->isTrigger) continue;
        for (const auto& component : collider->gameObject().components()) {
            const engine::TypeInfo* info = engine::TypeRegistry::instance().of(*component);
            if (info && SkipTaskErrand::isTaskVolume(info->name)) boxes.push_back(LanePlan::boxOf(*collider));
        }
    }
    return boxes;
}

// Where in the goal the way may end: its middle, and a lane's width to either side of it, so that a
// goal across both lanes of a road can be reached on either.
std::vector<glm::vec3> goalPoints(const GoalArea& goal) {
    std::vector<glm::vec3> points{goal.centre};
    // The offsets follow the world's axes, not the road's. A goal at (10, 0, 20) also offers
    // (13.5, 0, 20), provided its box covers that point.
    for (const glm::vec3 side : {glm::vec3(kLaneWidth, 0, 0), glm::vec3(-kLaneWidth, 0, 0), glm::vec3(0, 0, kLaneWidth),
                                 glm::vec3(0, 0, -kLaneWidth)}) {
        if (goal.box && goal.box->covers(goal.centre + side)) points.push_back(goal.centre + side);
    }
    return points;
}

// Into the goal straight, or by way of one or two junctions, setting off as the bike stands or
// turned round: the shortest that keeps clear of the tasks.
Way wayRound(const kits::traffic::RoadNetwork& roads, const engine::Transform& bike, const GoalArea& goalArea,
             const std::vector<FlatBox>& tasks) {
    // With n junctions each goal point gives 2 * (1 + n * n) candidates: 4 junctions and 3 goal
    // points make 102. The cost grows with the square of the junctions, which is bearable because
    // it is paid once per errand.
    std::vector<Way> candidates;
    const auto& junctions = roads.junctions();
    for (const glm::vec3 goal : goalPoints(goalArea)) {
        for (bool turned : {false, true}) {
            candidates.push_back({{}, {goal}, turned});
            for (const auto& a : junctions) {
                candidates.push_back({{a.name}, {a.position, goal}, turned});
                for (const auto& b : junctions)
                    if (&a != &b) candidates.push_back({{a.name, b.name}, {a.position, b.position, goal}, turned});
            }
        }
    }
    Way best;
    for (auto& way : candidates) {
        const glm::vec3 from = way.turned ? LanePlan::turnedRound(bike) : bike.position();
        const auto line = LanePlan::through(roads, from, way.points);
        // A candidate for which LanePlan finds no line is dropped before it can be compared.
        if (line.empty()) continue;
        const bool clear = std::none_of(tasks.begin(), tasks.end(),
                                        [&](const FlatBox& task) { return LanePlan::touches(line, task, kClearance); });
        // The U-turn has its own price in metres, so turning round wins only when it shortens the
        // ride by more than that.
        way.metres = LanePlan::length(line) + (way.turned ? LanePlan::turnMetres : 0.0f);
        // On equal lengths the earlier candidate stays, which for the same goal point favours
        // riding on over turning round.
        if (clear && way.metres < best.metres) best = way;
    }
    return best;
}

}  // namespace

bool SkipTaskErrand::isTaskVolume(const std::string& type) {
    // Matched exactly against the registered type names, so renaming one of these types means
    // changing it here too.
    static const std::set<std::string> volumes{
        "GasolineFuelingAtGasStation",      "GasolineReFuelingAtGasStation",   "EngineOilFilling",
        "CheckPlayerReachedToPickStranger", "CheckPlayerReachedToDropStranger", "CheckPlayerReachedToDrinkWater",
        "BuildCampCheckPoint",              "CheckPlayerReachedForHuntingAnAnimal"};
    return volumes.count(type) > 0;
}

AutoplayErrand::Step SkipTaskErrand::step(AutoplayHands& hands) {
    if (planned_) return Step::Ride;
    // Set before the checks, so planning is tried at most once per errand.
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
    GoalArea area{goal->transform().position(), std::nullopt};
    if (auto box = goal->getComponent<engine::BoxCollider>()) area.box = LanePlan::boxOf(*box);
    const Way way = wayRound(*roads, bike->transform(), area, tasks);
    if (!std::isfinite(way.metres)) {
        failure = "every way to the goal passes the mission's task";
        return Step::Failed;
    }
    std::vector<engine::Ref<engine::Transform>> markers;
    for (const glm::vec3& point : way.points) markers.push_back(LanePlan::marker(point));
    std::string via;
    // The first name is led by " by " and the next by " and ": junctions A and B read " by A and
    // B".
    for (const auto& name : way.via) via += (via.empty() ? " by " : " and ") + name;
    hands.say(fmt::format("leaving the task undone: {} m to the goal{}{}", std::lround(way.metres),
                          way.turned ? " after a U-turn" : "", via));
    // The route of a turned Way was measured from the turned-round position, so the rider has to
    // make the U-turn before following the markers.
    if (way.turned) hands.rider().turnRoundThen(std::move(markers));
    else hands.rider().rideOn(std::move(markers));
    return Step::Ride;
}

}  // namespace app
