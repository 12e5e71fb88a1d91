#include "kits/traffic/TrafficCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/TrafficLight.h"
#include "kits/traffic/TrafficSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kits::traffic {
namespace {

constexpr float kNothing = std::numeric_limits<float>::infinity();
// The ray ahead is cast in pieces of this length so that it bends with the road.
constexpr float kRayPiece = 4.0f;
// Pieces within about 1.8 degrees of each other make one ray.
constexpr float kStraight = 0.9995f;
// Cars stop this far before the end of their lane at a red light.
constexpr float kStopLine = 1.0f;
// A bend is measured by how far the way turns within this distance before and after each point.
constexpr float kBendReach = 3.0f;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

glm::vec3 endDirection(const std::vector<glm::vec3>& points) {
    return points.back() - points[points.size() - 2];
}

}  // namespace

const RoadNetwork* TrafficCar::network() const {
    auto* system = system_.get();
    return system ? system->roadNetwork() : nullptr;
}

void TrafficCar::place(int lane, float distance) {
    system_ = gameObject().getComponentInParent<TrafficSystem>();
    const RoadNetwork* net = network();
    if (!net || lane < 0 || lane >= static_cast<int>(net->lanes().size())) return;
    lane_ = lane;
    route_.points = net->lanes()[lane].points;
    route_.measure();
    routeLength_ = route_.length();
    bends_ = bendsOf(route_, route_.points[0] * 2.0f - route_.points[1], net->lanes()[lane].speedLimit);
    behind_.points.clear();
    behindLength_ = 0.0f;
    chooseNext();
    along_ = std::clamp(distance, 0.0f, routeLength_);
    speed_ = 0.0f;
    stillKnown_ = false;
    ++routeChanges_;
    pose();
}

void TrafficCar::chooseNext() {
    const auto& lanes = network()->lanes();
    const auto& next = lanes[lane_].next;
    next_ = next.empty() ? -1 : next[engine::Random::range(0, static_cast<int>(next.size()))];
    aheadBends_.clear();
    if (next_ < 0) return;
    const Lane& lane = lanes[next_];
    const glm::vec3 from = route_.points.back();
    if (glm::distance(from, lane.points.front()) < 0.05f) {
        ahead_.points = lane.points;
    } else {
        ahead_.points = Lane::acrossJunction(from, endDirection(route_.points), lane.points.front(), lane.points[1] - lane.points[0]);
        ahead_.points.insert(ahead_.points.end(), lane.points.begin(), lane.points.end());
    }
    ahead_.measure();
    aheadBends_ = bendsOf(ahead_, route_.points[route_.points.size() - 2], lane.speedLimit);
}

// The corners of a route that the car must take slower than `limit`: at each point of it the turn
// between the ways in and out over a few metres gives the bend's radius, and the radius its speed.
std::vector<TrafficCar::Bend> TrafficCar::bendsOf(const Lane& route, glm::vec3 comingFrom, float limit) const {
    Lane line;
    line.points.reserve(route.points.size() + 1);
    line.points.push_back(comingFrom);
    line.points.insert(line.points.end(), route.points.begin(), route.points.end());
    line.measure();
    std::vector<Bend> bends;
    const float lead = line.segments[0];
    float at = 0.0f;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        at += line.segments[i - 1];
        const glm::vec3 p = line.points[i];
        const glm::vec3 in = p - line.pointAt(at - kBendReach), out = line.pointAt(at + kBendReach) - p;
        if (glm::dot(in, in) < 1e-6f || glm::dot(out, out) < 1e-6f) continue;
        const float turn = std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f));
        if (turn < 1e-3f) continue;
        const float speed = std::sqrt(cornering * (glm::length(in) + glm::length(out)) / turn);
        if (speed < limit) bends.push_back({at - lead, speed});
    }
    return bends;
}

float TrafficCar::bendLimit() const {
    const float comfortable = braking * 0.5f;
    float best = kNothing;
    const auto slowFor = [&](const std::vector<Bend>& bends, float offset) {
        for (const Bend& bend : bends) {
            const float gap = bend.at + offset - along_;
            if (gap < 0.0f) continue;
            best = std::min(best, std::sqrt(bend.speed * bend.speed + 2.0f * comfortable * gap));
        }
    };
    slowFor(bends_, 0.0f);
    if (next_ >= 0) slowFor(aheadBends_, routeLength_);
    return best;
}

glm::vec3 TrafficCar::routePoint(float d) const {
    if (d < 0.0f) {
        if (behind_.points.size() >= 2 && behindLength_ + d >= 0.0f) return behind_.pointAt(behindLength_ + d);
        const glm::vec3 back = glm::normalize(route_.points[0] - route_.points[1]);
        return route_.points[0] - back * d;
    }
    if (d <= routeLength_ || next_ < 0) return route_.pointAt(d);
    return ahead_.pointAt(d - routeLength_);
}

float TrafficCar::obstacleDistance(float lookAhead) {
    const float front = along_ + vehicleSize(kind).z * 0.5f + 0.1f;
    return std::min(castAlong(front, lookAhead, engine::Physics::raycastMoving), stillAhead(front, lookAhead));
}

// The still town is looked through once over the whole route ahead, when the car takes a new lane,
// passes what was found or the still colliders change. Only near something found is it cast at
// every step, from the front as it moves, so a corner that one ray clipped holds no car up.
float TrafficCar::stillAhead(float front, float lookAhead) {
    const unsigned version = engine::Physics::stillVersion();
    if (!stillKnown_ || version != stillSeen_ || front > stillAt_) {
        const float rest = routeLength_ + (next_ >= 0 ? ahead_.length() : 0.0f) - front;
        stillAt_ = front + castAlong(front, rest, engine::Physics::raycastStill);
        stillKnown_ = true;
        stillSeen_ = version;
    }
    if (stillAt_ - front > lookAhead) return kNothing;
    return castAlong(front, lookAhead, engine::Physics::raycastStill);
}

// Distances or points that are not numbers see nothing: a ray of infinite reach along a route of
// such points would never end.
float TrafficCar::castAlong(float from, float reach, Cast cast) const {
    if (!std::isfinite(from) || !std::isfinite(reach)) return kNothing;
    const glm::vec3 up(0.0f, rayHeight, 0.0f);
    glm::vec3 a = routePoint(from) + up;
    if (!finite(a)) return kNothing;
    // The street under the car and the car's own parts are never in its way.
    const engine::Transform& self = transform();
    const engine::Physics::HitFilter inTheWay = [&self](const engine::GameObject& other) {
        return !other.compareTag("street") && !other.transform().isChildOf(&self);
    };
    float covered = 0.0f;
    while (covered < reach) {
        // One ray for as far as the route runs straight on.
        float length = kRayPiece;
        glm::vec3 b = routePoint(from + covered + length) + up;
        const float span = glm::distance(a, b);
        if (!(span >= 1e-3f) || !finite(b)) return kNothing;
        const glm::vec3 direction = (b - a) / span;
        while (covered + length + kRayPiece <= reach) {
            const glm::vec3 c = routePoint(from + covered + length + kRayPiece) + up;
            if (!finite(c)) break;
            const glm::vec3 step = c - b;
            if (glm::dot(step, step) < 1e-6f || glm::dot(glm::normalize(step), direction) < kStraight) break;
            b = c;
            length += kRayPiece;
        }
        float hit = 0.0f;
        if (cast(a, direction, hit, glm::distance(a, b), layerMask, engine::QueryTriggerInteraction::Ignore, inTheWay))
            return covered + hit;
        covered += length;
        a = b;
    }
    return kNothing;
}

float TrafficCar::lightLimit() const {
    const Lane& lane = network()->lanes()[lane_];
    auto light = system_->lightAt(lane.endJunction);
    if (!light || !light->isActiveAndEnabled()) return kNothing;
    const Signal signal = light->signalFor(lane.endArm);
    if (signal == Signal::Green) return kNothing;
    const float gap = routeLength_ - (along_ + vehicleSize(kind).z * 0.5f) - kStopLine;
    if (gap < 0.0f) return kNothing;
    // Too close to stop at the line without a hard brake: go on across.
    const float comfortable = signal == Signal::Amber ? braking : 2.0f * braking;
    if (speed_ * speed_ / (2.0f * comfortable) > gap) return kNothing;
    return stoppingSpeed(gap);
}

float TrafficCar::stoppingSpeed(float gap) const {
    if (gap <= 0.05f) return 0.0f;
    return std::sqrt(2.0f * braking * gap);
}

void TrafficCar::fixedUpdate() {
    if (lane_ < 0 || !network()) return;
    const float dt = engine::Time::deltaTime();
    float target = network()->lanes()[lane_].speedLimit * speedFactor;
    const float lookAhead = safeGap + target * target / (2.0f * braking) + kRayPiece;
    target = std::min(target, stoppingSpeed(obstacleDistance(lookAhead) - safeGap));
    target = std::min(target, lightLimit());
    target = std::min(target, bendLimit());
    speed_ = target > speed_ ? std::min(target, speed_ + acceleration * dt) : target;
    if (!std::isfinite(speed_)) {
        // Tuning that is not a number (a speed factor, a braking of 0) must not fling the car.
        if (!reportedSpeed_) engine::logError("{} reached a speed of {}: it stops", describe(), speed_);
        reportedSpeed_ = true;
        speed_ = 0.0f;
    }
    advance(speed_ * dt);
    pose();
}

void TrafficCar::advance(float distance) {
    along_ += distance;
    // A step crosses no more lanes than there are: a ring of lanes without length is not driven round forever.
    std::size_t lanesLeft = network()->lanes().size();
    while (along_ > routeLength_ && next_ >= 0 && lanesLeft-- > 0) {
        along_ -= routeLength_;
        lane_ = next_;
        behind_ = std::move(route_);
        behindLength_ = routeLength_;
        route_ = ahead_;
        routeLength_ = route_.length();
        bends_ = std::move(aheadBends_);
        chooseNext();
        stillKnown_ = false;
        ++routeChanges_;
    }
    along_ = std::min(along_, routeLength_);
}

// Like a real vehicle, the ends of the body stay on the route and its middle cuts the bends, so a
// long bus never swings out into the next lane.
void TrafficCar::pose() {
    const float half = vehicleSize(kind).z * 0.5f;
    if (posed_ && along_ == posedAlong_ && half == posedHalf_ && routeChanges_ == posedRoute_ &&
        transform().version() == posedVersion_)
        return;
    const glm::vec3 front = routePoint(along_ + half);
    const glm::vec3 rear = routePoint(along_ - half);
    const glm::vec3 direction = front - rear;
    if (!(glm::dot(direction, direction) >= 1e-6f) || !finite(front) || !finite(rear)) return;
    transform().setPositionAndRotation((front + rear) * 0.5f, engine::Rotation::lookRotation(glm::normalize(direction)));
    posed_ = true;
    posedAlong_ = along_;
    posedHalf_ = half;
    posedRoute_ = routeChanges_;
    posedVersion_ = transform().version();
}

}  // namespace kits::traffic
