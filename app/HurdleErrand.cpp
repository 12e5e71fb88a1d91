/*
 * Steers the rider off the mission's route into hurdles near his lane and back again. With no
 * target, a step looks through the cached hurdles for one in the window ahead and orders a
 * straight line through it. While a target is set, steps go to the ram check instead, which waits
 * for a hit or a miss. Both outcomes clear the target and send the rider on along the route.
 */
#include "app/HurdleErrand.h"

#include "app/AutoplayRide.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bike/BikeControl.h"
#include "game/missions/MissionRoute.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace app {
namespace {

// A hurdle is taken on when it lies this far ahead and no further to the side.
constexpr float kNearest = 6.0f;
constexpr float kFarthest = 30.0f;
constexpr float kAside = 7.0f;
// The line runs on this far past the hurdle, so the bike goes through it rather than stopping short.
constexpr float kPast = 4.0f;
// Passed this far without a hit, the hurdle was missed.
constexpr float kMissedBehind = 3.0f;

}  // namespace

void HurdleErrand::gather() {
    gathered_ = true;
    // An object with several colliders lands in the list more than once; tried_ is keyed by the
    // object, so its repeats are skipped later.
    for (const auto& collider : engine::GameObject::findObjectsOfType<engine::Collider>()) {
        const engine::GameObject& object = collider->gameObject();
        if (object.tag.find("Hurdle") != std::string::npos) hurdles_.push_back(object.self());
    }
}

AutoplayErrand::Step HurdleErrand::step(AutoplayHands& hands) {
    const auto& bike = hands.rider().bike();
    if (!bike) return Step::Ride;
    if (target_) return ram(hands);
    const glm::vec3 at = bike->transform().position();
    const glm::vec3 forward = bike->transform().forward();
    if (!gathered_) gather();
    for (const auto& candidate : hurdles_) {
        if (!candidate || tried_.count(candidate.get()) || !candidate->activeInHierarchy()) continue;
        engine::GameObject& hurdle = *candidate;
        const glm::vec3 to = hurdle.transform().position() - at;
        const float ahead = glm::dot(to, forward);
        // On level ground a hurdle 20 m ahead and 5 m to the right gives ahead 20 and aside 5,
        // inside the window.
        const float aside = glm::length(to - forward * ahead - glm::vec3(0.0f, to.y, 0.0f));
        if (ahead < kNearest || ahead > kFarthest || aside > kAside) continue;
        tried_.insert(&hurdle);
        target_ = hurdle.self();
        hitsBefore_ = bike->counterToCheckHurdle;
        glm::vec3 aim = hurdle.transform().position() + glm::normalize(to) * kPast;
        aim.y = at.y;
        hands.rider().rideLine({aim}, rammingSpeed);
        hands.say(fmt::format("swerving into {}", hurdle.name));
        return Step::Ride;
    }
    return Step::Ride;
}

AutoplayErrand::Step HurdleErrand::ram(AutoplayHands& hands) {
    const auto& bike = hands.rider().bike();
    if (bike->counterToCheckHurdle > hitsBefore_) {
        hands.say(fmt::format("hurdle hit, {} so far", bike->counterToCheckHurdle));
        backOnTheRoute(hands);
        return Step::Ride;
    }
    const glm::vec3 to = target_->transform().position() - bike->transform().position();
    // The end of the line counts as a miss too, so the errand does not hang on a hurdle that never
    // falls behind the bike.
    if (glm::dot(to, bike->transform().forward()) < -kMissedBehind || hands.rider().arrived()) {
        hands.say(fmt::format("missed {}", target_->name));
        backOnTheRoute(hands);
    }
    return Step::Ride;
}

void HurdleErrand::backOnTheRoute(AutoplayHands& hands) {
    // Cleared before the route is looked up, so the search for hurdles resumes even when there is
    // no route to return to.
    target_ = {};
    auto route = engine::GameObject::findObjectOfType<game::MissionRoute>();
    if (!route || route->waypoints.empty()) return;
    const auto from = route->waypoints.begin() + route->currentWaypoint();
    hands.rider().rideOn({from, route->waypoints.end()});
}

}  // namespace app
