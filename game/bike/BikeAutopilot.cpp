#include "game/bike/BikeAutopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "kits/traffic/RoutePlanner.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/VehicleBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kNothing = std::numeric_limits<float>::infinity();

// On the ground plane: lanes and cars compared by where they stand, not how high.
glm::vec3 flat(glm::vec3 p) { return {p.x, 0.0f, p.z}; }

// BikeControl.speed is the speedometer figure: metres per second × 2.7.
constexpr float kSpeedUnitsPerMetrePerSecond = 2.7f;
// The ray ahead is cast in pieces of this length along the route so that it bends with the road;
// pieces within about 2.5 degrees of each other make one ray.
constexpr float kRayPiece = 4.0f;
constexpr float kStraight = 0.999f;
// From the bike's centre to just past its front wheel.
constexpr float kNose = 1.0f;
// Where along the route, and how wide, the bike looks for a car crossing its path; narrower than
// the gap to the oncoming lane's cars.
constexpr float kCrossingChecks[] = {3.0f, 6.5f, 10.0f};
constexpr float kCrossingRadius = 1.4f;
// Stopped this close behind something for this long, the bike is likely what that car is waiting
// for (nose to nose at a junction): it backs off a little so the car can go.
constexpr float kNoseToNose = 3.0f;
constexpr float kDeadlockSeconds = 4.0f;
constexpr float kBackOffSeconds = 3.0f;
constexpr float kBackOffMetres = 2.0f;
// The back pedal at a standstill reverses hard: a touch of it, and none once rolling back.
constexpr float kBackOffPedal = 0.3f;
// Setting off this far beside its first lane (from a forecourt, a car park), the bike pulls out
// only when no car driving that lane will reach where it joins within the time it takes to get
// across into the lane's middle: a car's look-ahead runs down the middle and misses a bike still
// angling in at the side.
constexpr float kOffTheLane = 2.0f;
constexpr float kPullOutSeconds = 2.5f;
// Farther than the fastest lane's car comes in that time.
constexpr float kGiveWayReach = 40.0f;
constexpr float kLaneHalfWidth = 2.0f;
constexpr float kMoving = 0.5f;
// Turning round, the bike sweeps across both lanes at full lock: it waits at a standstill while a
// car on the road, either way, would reach it within the time the sweep takes.
constexpr float kTurnRoundSeconds = 3.5f;
constexpr float kTurnRoundReach = 5.0f;
// A car's knock can lay the bike on its side or its back without the rider being thrown (that
// takes a crash at speed): lying there this long, the rider presses the reset and rides on.
constexpr float kUpright = 0.5f;
constexpr float kLyingSeconds = 1.0f;

}  // namespace

void BikeAutopilot::start() {
    // Added at run time without waypoints: it waits for setWaypoints.
    if (!planned_ && !waypoints.empty()) plan();
}

void BikeAutopilot::setWaypoints(std::vector<engine::Ref<engine::Transform>> points) {
    waypoints = std::move(points);
    plan();
}

bool BikeAutopilot::arrived() const { return planned_ && follower_.arrived(); }

float BikeAutopilot::distanceToGoal() const { return planned_ ? follower_.remainingDistance() : kNothing; }

bool BikeAutopilot::plan() {
    planned_ = false;
    follower_.setRoute({});
    if (!network) network = engine::Resources::loadAsset<kits::traffic::RoadNetwork>("World/Roads");
    if (!network) {
        engine::logError("{}: BikeAutopilot has no road network (World/Roads) to ride", gameObject().path());
        return false;
    }
    std::vector<glm::vec3> route;
    glm::vec3 from = transform().position();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (!waypoints[i]) {
            engine::logError("{}: BikeAutopilot waypoint {} is missing", gameObject().path(), i + 1);
            return false;
        }
        auto leg = kits::traffic::RoutePlanner::plan(*network, from, waypoints[i]->position());
        if (leg.empty()) {
            engine::logError("{}: BikeAutopilot finds no way along the lanes to waypoint {} ({})", gameObject().path(),
                             i + 1, waypoints[i]->gameObject().path());
            return false;
        }
        from = leg.back();
        route.insert(route.end(), leg.begin(), leg.end());
    }
    if (route.empty()) {
        engine::logError("{}: BikeAutopilot has no waypoints", gameObject().path());
        return false;
    }
    pullingOut_ = glm::distance(flat(transform().position()), flat(route.front())) > kOffTheLane;
    follower_.setRoute(std::move(route));
    planned_ = true;
    return true;
}

void BikeAutopilot::tune(const BikeControl& bike) {
    const BikeSetting& s = bike.bikeSetting;
    follower_.cruiseSpeed = cruiseSpeed / kSpeedUnitsPerMetrePerSecond;
    follower_.maxSteerAngle = s.maxSteerAngle;
    // The bike divides its steering by speed / maxSteerAngle (speedometer units) above 1.
    follower_.steerFadeSpeed = s.maxSteerAngle / kSpeedUnitsPerMetrePerSecond;
    const auto& front = bike.wheels[0].collider;
    const auto& back = bike.wheels[1].collider;
    if (front && back) follower_.wheelBase = std::max(0.5f, glm::distance(front->transform().position(), back->transform().position()));
    groundTags_ = {"street"};
    for (const auto& ground : s.hitGround) groundTags_.push_back(ground.tag);
}

void BikeAutopilot::fixedUpdate() {
    if (!planned_ || !bikeCamera) return;
    auto bike = getComponent<BikeControl>();
    if (!bike) {
        engine::logError("{}: BikeAutopilot is not on a bike (no BikeControl)", gameObject().path());
        setEnabled(false);
        return;
    }
    tune(*bike);
    standUpWhenKnockedOver(*bike);
    const float speed = bike->speed / kSpeedUnitsPerMetrePerSecond;
    const float lookAhead = follower_.stopGap + speed * speed / (2.0f * follower_.braking) + kRayPiece * 2.0f;
    const float obstacle = std::min(obstacleAhead(lookAhead), carCrossingAhead());
    auto command = follower_.update(transform().position(), transform().forward(), speed, obstacle);
    backOffWhenDeadlocked(command, speed, obstacle);
    giveWayPullingOut(command, speed);
    giveWayTurningRound(command, speed);
    BikeCamera& controls = *bikeCamera;
    controls.BikeAccelForward(command.forward);
    // The brake pedal of the on-screen controls presses back with -1.
    controls.BikeAccelBack(-command.back);
    controls.BikeSteer(command.steer);
    controls.BikeHandBrake(command.handBrake);
}

void BikeAutopilot::backOffWhenDeadlocked(kits::traffic::RouteCommand& command, float speed, float obstacle) {
    const float dt = engine::Time::fixedDeltaTime();
    if (backingOff_ > 0.0f) {
        backingOff_ -= dt;
        const bool far = glm::distance(transform().position(), backedFrom_) >= kBackOffMetres;
        if (far) backingOff_ = 0.0f;
        command = {};
        command.back = far || std::fabs(speed) > follower_.creepSpeed ? 0.0f : kBackOffPedal;
        return;
    }
    const bool noseToNose = command.handBrake && speed < follower_.creepSpeed && obstacle < kNoseToNose;
    waitedNoseToNose_ = noseToNose ? waitedNoseToNose_ + dt : 0.0f;
    if (waitedNoseToNose_ < kDeadlockSeconds) return;
    waitedNoseToNose_ = 0.0f;
    backingOff_ = kBackOffSeconds;
    backedFrom_ = transform().position();
}

// Once it has set off it goes on: stopping half out in the lane is worse than either.
void BikeAutopilot::giveWayPullingOut(kits::traffic::RouteCommand& command, float speed) {
    if (!pullingOut_) return;
    if (std::fabs(speed) > follower_.creepSpeed || !carComingAlongTheLane()) {
        if (command.forward > 0.0f) pullingOut_ = false;
        return;
    }
    command = {};
    command.handBrake = true;
}

// A car driving the first lane its way that will reach the point the bike joins it before the bike is in.
bool BikeAutopilot::carComingAlongTheLane() const {
    const auto& route = follower_.route();
    if (route.size() < 2) return false;
    const glm::vec3 join = flat(route[0]);
    const glm::vec3 first = flat(route[1]) - join;
    if (glm::dot(first, first) < 1e-6f) return false;
    const glm::vec3 along = glm::normalize(first);
    return anyMovingCarNear(join, [&](const engine::GameObject& car, float carSpeed) {
        const glm::vec3 offset = flat(car.transform().position()) - join;
        const float behind = -glm::dot(offset, along);
        const float beside = glm::length(offset + along * behind);
        const bool sameWay = glm::dot(flat(car.transform().forward()), along) > 0.5f;
        return sameWay && behind > -kLaneHalfWidth && beside < kLaneHalfWidth && behind < carSpeed * kPullOutSeconds;
    });
}

// Whether a moving traffic car within reach of `at` passes `test` (given the car and its speed).
// One standing still is not coming: it waits for the bike to go, or for the lights.
bool BikeAutopilot::anyMovingCarNear(glm::vec3 at, const std::function<bool(const engine::GameObject&, float)>& test) const {
    const int traffic = layerMask & (1 << kits::traffic::VehicleBuilder::kLayer);
    for (const auto& collider :
         engine::Physics::overlapSphere(at, kGiveWayReach, traffic, engine::QueryTriggerInteraction::Ignore)) {
        const auto& car = collider->gameObject();
        if (!car.compareTag("Car") || !isObstacle(car)) continue;
        auto driver = car.getComponent<kits::traffic::TrafficCar>();
        if (!driver || driver->speed() < kMoving) continue;
        if (test(car, driver->speed())) return true;
    }
    return false;
}

// Facing more than a right angle away from the way the route goes on from here.
bool BikeAutopilot::facingAwayFromTheRoute() const {
    const glm::vec3 ahead = flat(follower_.pointAhead(kRayPiece)) - flat(follower_.pointAhead(0.0f));
    if (glm::dot(ahead, ahead) < 1e-6f) return false;
    return glm::dot(ahead, flat(transform().forward())) < 0.0f;
}

// A car on the road, either way, that will be where the bike turns before the bike is round.
bool BikeAutopilot::carComingAtTheTurn() const {
    const glm::vec3 at = flat(transform().position());
    return anyMovingCarNear(at, [&](const engine::GameObject& car, float carSpeed) {
        const glm::vec3 heading = flat(car.transform().forward());
        if (glm::dot(heading, heading) < 1e-6f) return false;
        const glm::vec3 along = glm::normalize(heading);
        const glm::vec3 offset = at - flat(car.transform().position());
        const float ahead = glm::dot(offset, along);
        const float beside = glm::length(offset - along * ahead);
        return ahead > -kTurnRoundReach && beside < kTurnRoundReach && ahead < carSpeed * kTurnRoundSeconds;
    });
}

// As pulling out: it waits at a standstill, and once it has set off it goes on round.
void BikeAutopilot::giveWayTurningRound(kits::traffic::RouteCommand& command, float speed) {
    if (backingOff_ > 0.0f || !facingAwayFromTheRoute()) {
        turningRound_ = false;
        return;
    }
    if (turningRound_ || std::fabs(speed) > follower_.creepSpeed) return;
    if (!carComingAtTheTurn()) {
        turningRound_ = command.forward > 0.0f;
        return;
    }
    command = {};
    command.handBrake = true;
}

void BikeAutopilot::standUpWhenKnockedOver(const BikeControl& bike) {
    const bool over = !bike.crash && transform().up().y < kUpright;
    lyingOver_ = over ? lyingOver_ + engine::Time::fixedDeltaTime() : 0.0f;
    if (lyingOver_ < kLyingSeconds) return;
    lyingOver_ = 0.0f;
    bikeCamera->RestBike();
}

void BikeAutopilot::onDisable() { release(); }

void BikeAutopilot::release() {
    if (!bikeCamera) return;
    bikeCamera->BikeAccelForward(0.0f);
    bikeCamera->BikeAccelBack(0.0f);
    bikeCamera->BikeSteer(0.0f);
    bikeCamera->BikeHandBrake(false);
}

bool BikeAutopilot::isObstacle(const engine::GameObject& other) const {
    if (&other == &gameObject() || other.transform().isChildOf(&transform())) return false;
    return std::none_of(groundTags_.begin(), groundTags_.end(), [&](const std::string& t) { return other.compareTag(t); });
}

// The distance to a car that is cutting across the next few metres of the route, as one turning
// across the bike's path at a junction does: a thin ray along the lane only sees it once it is
// broadside in front, too late to stop. Only the near field: the bike is slow where paths cross,
// and braking hard on the open road for a car far ahead gets it run into from behind. Only the
// traffic's layer is looked at: the road under the sphere is a costly shape to test.
float BikeAutopilot::carCrossingAhead() const {
    const glm::vec3 up(0.0f, rayHeight, 0.0f);
    const int traffic = layerMask & (1 << kits::traffic::VehicleBuilder::kLayer);
    for (float ahead : kCrossingChecks) {
        const glm::vec3 at = follower_.pointAhead(kNose + ahead) + up;
        for (const auto& collider :
             engine::Physics::overlapSphere(at, kCrossingRadius, traffic, engine::QueryTriggerInteraction::Ignore)) {
            const auto& other = collider->gameObject();
            if (other.compareTag("Car") && isObstacle(other)) return std::max(0.0f, ahead - kCrossingRadius);
        }
    }
    return kNothing;
}

// The distance to the first obstacle on the route ahead, the ray following the road's bends.
float BikeAutopilot::obstacleAhead(float lookAhead) const {
    const glm::vec3 up(0.0f, rayHeight, 0.0f);
    glm::vec3 a = transform().position() + transform().forward() * kNose + glm::vec3(0.0f, rayHeight, 0.0f);
    float covered = 0.0f;
    while (covered < lookAhead) {
        float length = kRayPiece;
        glm::vec3 b = follower_.pointAhead(kNose + covered + length) + up;
        const float span = glm::distance(a, b);
        if (span < 1e-3f) return kNothing;
        const glm::vec3 direction = (b - a) / span;
        while (covered + length + kRayPiece <= lookAhead) {
            const glm::vec3 c = follower_.pointAhead(kNose + covered + length + kRayPiece) + up;
            const glm::vec3 step = c - b;
            if (glm::dot(step, step) < 1e-6f || glm::dot(glm::normalize(step), direction) < kStraight) break;
            b = c;
            length += kRayPiece;
        }
        const float reach = glm::distance(a, b);
        for (const auto& hit : engine::Physics::raycastAll(a, direction, reach, layerMask,
                                                           engine::QueryTriggerInteraction::Ignore)) {
            auto* other = hit.gameObject.get();
            if (other && isObstacle(*other)) return covered + hit.distance;
        }
        covered += reach;
        a = b;
    }
    return kNothing;
}

}  // namespace game
