/*
 * Drives the player's bike along a plan, in one of two ways: the autopilot component follows
 * waypoints, or a line of points is steered from here through the camera's controls. `onLine_`
 * says which one is in force. `begin` must succeed first, as it finds the bike and its controls;
 * after that `resume` keeps the current plan going and `letGo` frees the controls without dropping
 * it. Each new plan raises `plans_`.
 */
#include "app/AutoplayRide.h"

#include "app/LanePlan.h"

#include "engine/core/GameObject.h"
#include "game/bike/BikeAutopilot.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/core/ReferenceManager.h"
#include "game/missions/MissionRoute.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace app {
namespace {

// BikeControl.speed is the speedometer figure: metres per second × 2.7.
constexpr float kSpeedUnitsPerMetrePerSecond = 2.7f;
// A U-turn is ridden at walking pace, the handlebar at full lock.
constexpr float kTurningSpeed = 10.0f;

}  // namespace

// Returns an empty string on success, otherwise the reason. The autopilot is added only after
// every check has passed, so a failed start leaves no extra component on the bike.
std::string AutoplayRide::begin() {
    auto references = game::ReferenceManager::Instance();
    if (!references) return "the gameplay scene has no ReferenceManager";
    if (!references->playerBike) return "ReferenceManager.playerBike is not set: there is no bike to ride";
    auto camera = references->bikeCamera ? references->bikeCamera->getComponent<game::BikeCamera>() : engine::Ref<game::BikeCamera>();
    if (!camera) return "ReferenceManager.bikeCamera carries no BikeCamera: nothing to steer the bike with";
    auto route = engine::GameObject::findObjectOfType<game::MissionRoute>();
    if (!route) return "the mission content has no MissionRoute: the demo does not know where to ride";
    if (route->waypoints.empty()) return "the mission's MissionRoute has no waypoints";
    bike_ = references->playerBike->getComponent<game::BikeControl>();
    if (!bike_) return "the player bike carries no BikeControl";
    camera_ = camera;
    pilot_ = references->playerBike->addComponent<game::BikeAutopilot>();
    pilot_->bikeCamera = camera;
    pilot_->setWaypoints(route->waypoints);
    ++plans_;
    return {};
}

// On a line this measures the line alone: during a U-turn, the waypoints queued behind it are not
// counted.
float AutoplayRide::distanceToGoal() const {
    if (onLine_) return line_.remainingDistance();
    return pilot_ ? pilot_->distanceToGoal() : 0.0f;
}

bool AutoplayRide::arrived() const {
    // The end of a U-turn is not an arrival while waypoints are still queued; `resume` has yet to
    // hand over to them.
    if (onLine_) return afterTurn_.empty() && line_.arrived();
    return pilot_ && pilot_->arrived();
}

float AutoplayRide::speed() const { return bike_ ? bike_->speed : 0.0f; }

void AutoplayRide::resume() {
    if (onLine_ && !afterTurn_.empty() && line_.arrived()) {
        // The by-value parameter takes the waypoints before `rideOn` clears `afterTurn_`, so the
        // clearing does not lose them.
        rideOn(std::move(afterTurn_));
        return;
    }
    if (onLine_) {
        steerLine();
        return;
    }
    if (pilot_ && !pilot_->enabled()) pilot_->setEnabled(true);
}

// An empty list still drops any queued waypoints, but leaves the current plan running.
void AutoplayRide::rideOn(std::vector<engine::Ref<engine::Transform>> waypoints) {
    afterTurn_.clear();
    if (!pilot_ || waypoints.empty()) return;
    onLine_ = false;
    pilot_->setWaypoints(std::move(waypoints));
    pilot_->setEnabled(true);
    ++plans_;
}

void AutoplayRide::turnRoundThen(std::vector<engine::Ref<engine::Transform>> waypoints) {
    if (!bike_) return;
    rideLine(LanePlan::uTurn(bike_->transform()), kTurningSpeed);
    // Queued last, because `rideLine` clears `afterTurn_`.
    afterTurn_ = std::move(waypoints);
}

void AutoplayRide::rideLine(std::vector<glm::vec3> points, float speed) {
    afterTurn_.clear();
    if (!bike_ || points.empty()) return;
    if (pilot_) pilot_->setEnabled(false);
    const auto& s = bike_->bikeSetting;
    line_ = {};
    // Callers give speedometer figures and the line works in metres per second: the turning speed
    // of 10 becomes about 3.7.
    line_.cruiseSpeed = speed / kSpeedUnitsPerMetrePerSecond;
    line_.maxSteerAngle = s.maxSteerAngle;
    line_.steerFadeSpeed = s.maxSteerAngle / kSpeedUnitsPerMetrePerSecond;
    const auto& front = bike_->wheels[0].collider;
    const auto& back = bike_->wheels[1].collider;
    // Without both wheel colliders the line keeps its default wheel base.
    if (front && back) line_.wheelBase = std::max(0.5f, glm::distance(front->transform().position(), back->transform().position()));
    // The route starts where the bike stands, so even a single point makes a line to ride.
    points.insert(points.begin(), bike_->transform().position());
    line_.setRoute(std::move(points));
    onLine_ = true;
    ++plans_;
}

// The line has nothing in the way to look out for: it is ridden at whatever lies on it.
void AutoplayRide::steerLine() {
    if (!bike_ || !camera_) return;
    const auto& body = bike_->transform();
    const auto command = line_.update(body.position(), body.forward(), bike_->speed / kSpeedUnitsPerMetrePerSecond,
                                      std::numeric_limits<float>::infinity());
    camera_->BikeAccelForward(command.forward);
    // The back control takes its amount negated, unlike the forward one.
    camera_->BikeAccelBack(-command.back);
    camera_->BikeSteer(command.steer);
    camera_->BikeHandBrake(command.handBrake);
}

// `onLine_`, the line and the queued waypoints stay as they are, so `resume` can pick the plan up
// again.
void AutoplayRide::letGo() {
    if (pilot_) pilot_->setEnabled(false);
    if (!camera_) return;
    camera_->BikeAccelForward(0);
    camera_->BikeAccelBack(0);
    camera_->BikeSteer(0);
    camera_->BikeHandBrake(false);
}

}  // namespace app
