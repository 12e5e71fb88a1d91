#include "kits/traffic/RouteFollower.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace kits::traffic {
namespace {

// How far behind and ahead of its last place the rider is looked for, so a route that passes
// the same spot twice is not skipped ahead.
constexpr float kTrackBehind = 5.0f;
constexpr float kTrackAhead = 30.0f;
// Corners are measured as the turn of the route over this length, sampled this often.
constexpr float kCornerSpan = 6.0f;
constexpr float kCornerStep = 2.0f;

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

float headingTurn(glm::vec2 a, glm::vec2 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-4f || lb < 1e-4f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
}

}  // namespace

void RouteFollower::setRoute(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    along_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i) along_[i] = along_[i - 1] + glm::distance(points_[i - 1], points_[i]);
    progress_ = 0.0f;
    target_ = 0.0f;
    arrived_ = points_.size() < 2;
}

float RouteFollower::remainingDistance() const {
    if (points_.empty()) return 0.0f;
    return std::max(along_.back() - progress_, 0.0f);
}

glm::vec3 RouteFollower::pointAt(float along) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (along <= 0.0f) return points_.front();
    const auto it = std::upper_bound(along_.begin(), along_.end(), along);
    if (it == along_.end()) return points_.back();
    const std::size_t i = static_cast<std::size_t>(it - along_.begin());
    const float seg = along_[i] - along_[i - 1];
    const float t = seg > 0.0f ? (along - along_[i - 1]) / seg : 0.0f;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}

glm::vec3 RouteFollower::pointAhead(float distance) const { return pointAt(progress_ + distance); }

void RouteFollower::track(glm::vec3 position) {
    float best = 1e30f;
    float bestAlong = progress_;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        if (along_[i] < progress_ - kTrackBehind) continue;
        if (along_[i - 1] > progress_ + kTrackAhead) break;
        const glm::vec2 a = flat(points_[i - 1]);
        const glm::vec2 ab = flat(points_[i]) - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(flat(position) - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::distance(flat(position), a + ab * t);
        if (d < best) {
            best = d;
            bestAlong = along_[i - 1] + (along_[i] - along_[i - 1]) * t;
        }
    }
    // Never back along the route: a rider pushed back by a stop still goes on from where he was.
    progress_ = std::max(progress_, bestAlong);
}

// The fastest speed now from which every corner ahead, and the end, can still be met braking at
// `braking`.
float RouteFollower::cornerLimit(float speed) const {
    const float horizon = speed * speed / (2.0f * braking) + kCornerSpan + lookAheadMax;
    float limit = cruiseSpeed;
    // The walk ends at the route's end at the latest, so a route too long to measure (or a place
    // along it that is not a number) has no corners to walk to: it would never end.
    const bool measurable = std::isfinite(remainingDistance());
    for (float d = 0.0f; measurable && d <= horizon; d += kCornerStep) {
        const float s = progress_ + d;
        if (s >= along_.back()) break;
        const glm::vec2 in = flat(pointAt(s) - pointAt(s - kCornerSpan * 0.5f));
        const glm::vec2 out = flat(pointAt(s + kCornerSpan * 0.5f) - pointAt(s));
        const float curvature = headingTurn(in, out) / kCornerSpan;
        if (curvature < 1e-4f) continue;
        const float cornerSpeed = std::sqrt(cornerAcceleration / curvature);
        limit = std::min(limit, std::sqrt(cornerSpeed * cornerSpeed + 2.0f * braking * d));
    }
    return std::min(limit, std::sqrt(2.0f * braking * remainingDistance()));
}

float RouteFollower::steering(glm::vec3 position, glm::vec3 forward, float speed) const {
    const float lookAhead = std::clamp(lookAheadBase + lookAheadTime * speed, lookAheadMin, lookAheadMax);
    const glm::vec2 to = flat(pointAhead(lookAhead) - position);
    const glm::vec2 ahead = flat(forward);
    const float distance = glm::length(to);
    if (distance < 1e-3f || glm::length(ahead) < 1e-4f) return 0.0f;
    const glm::vec2 f = glm::normalize(ahead);
    // Right of travel in the ground plane (x right of z, as the lanes are laid out).
    const glm::vec2 right(f.y, -f.x);
    const float sinAlpha = glm::dot(to, right) / distance;
    const float wheelAngle = glm::degrees(std::atan(2.0f * wheelBase * sinAlpha / distance));
    const float fullLock = maxSteerAngle / std::max(1.0f, speed / steerFadeSpeed);
    // Behind the rider: full lock towards it.
    if (glm::dot(to, f) < 0.0f) return sinAlpha >= 0.0f ? 1.0f : -1.0f;
    return std::clamp(wheelAngle / fullLock, -1.0f, 1.0f);
}

RouteCommand RouteFollower::update(glm::vec3 position, glm::vec3 forward, float speed, float obstacleDistance) {
    RouteCommand command;
    if (points_.size() >= 2 && !arrived_) {
        track(position);
        if (remainingDistance() <= arriveRadius) arrived_ = true;
    }
    if (arrived_) {
        target_ = 0.0f;
        command.handBrake = true;
        if (speed > creepSpeed) command.back = 1.0f;
        return command;
    }
    target_ = cornerLimit(speed);
    if (std::isfinite(obstacleDistance))
        target_ = std::min(target_, std::sqrt(2.0f * braking * std::max(obstacleDistance - stopGap, 0.0f)));
    command.steer = steering(position, forward, speed);
    const float error = target_ - speed;
    if (target_ < 0.5f && speed < creepSpeed) {
        command.handBrake = true;
        return command;
    }
    if (error > 0.0f) command.forward = std::clamp(error * throttleGain, 0.05f, 1.0f);
    else if (-error > brakeMargin && speed > creepSpeed) command.back = std::clamp(-error * brakeGain, 0.0f, 1.0f);
    return command;
}

}  // namespace kits::traffic
