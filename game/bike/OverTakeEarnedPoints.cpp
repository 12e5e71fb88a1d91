/*
 * Casts a short ray from each side marker every physics step and turns a newly found vehicle into
 * XP. The bike's speed sets the amount, and the vehicle's rotation decides which kind of award
 * EconomyManager gets. One latch per side carries over between steps, so a vehicle that stays in
 * the ray is not paid again.
 */
#include "game/bike/OverTakeEarnedPoints.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/economy/EconomyManager.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr float kRayLength = 2.0f;
constexpr float kScoringSpeed = 40.0f;
// Hits this near are too close to count as a clean pass.
constexpr float kNearestScoringHit = 0.5f;

// The bounds are strict: 61 pays 10, exactly 60 pays 5 and exactly 50 pays 2.
int xpForSpeed(float speed) {
    if (speed > 60.0f) return 10;
    if (speed > 50.0f) return 5;
    return 2;
}

}  // namespace

void OverTakeEarnedPoints::start() {
    BikeScript = myBike ? myBike->gameObject().getComponent<BikeControl>() : engine::Ref<BikeControl>();
    isTrafficDetectLeftSide = false;
    isTrafficDetectRightSide = false;
}

void OverTakeEarnedPoints::fixedUpdate() {
    if (!BikeScript) return;
    checkSide(leftOverTake, isTrafficDetectLeftSide, true);
    checkSide(rightOverTake, isTrafficDetectRightSide, false);
}

void OverTakeEarnedPoints::checkSide(const engine::Ref<engine::Transform>& marker, bool& latch, bool left) {
    if (!marker) return;
    // Airborne, the rays tilt down to keep finding the traffic below.
    const glm::vec3 direction =
        BikeScript->grounded ? marker->forward() : glm::normalize(marker->transformDirection({0.0f, -0.25f, 1.0f}));
    engine::RaycastHit hit;
    // The mask is inverted, so the default of 0 lets the ray hit all layers.
    const bool found = engine::Physics::raycast(marker->position(), direction, hit, kRayLength, ~layerMask);
    const float speed = BikeScript->speed;
    // Losing the vehicle or dropping below 40 rearms the side for another pass.
    if (!found || speed < kScoringSpeed) {
        latch = false;
        return;
    }
    if (latch) return;
    // Set before the checks below, so a hit that is too close uses up the pass too: first seen at
    // 0.3, a vehicle pays nothing even if it then drifts out to 1.0 within the ray.
    latch = true;
    if (hit.distance <= kNearestScoringHit || !hit.gameObject) return;
    // This is the raw y component of the vehicle's rotation, not an angle relative to the bike.
    // Values from 0.4 to 0.8 pay nothing.
    const float heading = hit.gameObject->transform().rotation().y;
    const int xp = xpForSpeed(speed);
    if (heading > 0.8f) {
        left ? LeftOverTakeEarnedPoints(xp) : RightOverTakeEarnedPoints(xp);
    } else if (heading < 0.4f) {
        left ? LeftSurvivedEarnedPoints(xp) : RightSurvivedEarnedPoints(xp);
    }
}

void OverTakeEarnedPoints::LeftOverTakeEarnedPoints(int xpAmount) {
    if (auto economy = EconomyManager::Instance()) economy->AddXpOnOverTake(xpAmount);
}

void OverTakeEarnedPoints::RightOverTakeEarnedPoints(int xpAmount) {
    if (auto economy = EconomyManager::Instance()) economy->AddXpOnOverTake(xpAmount);
}

void OverTakeEarnedPoints::LeftSurvivedEarnedPoints(int xpAmount) {
    if (auto economy = EconomyManager::Instance()) economy->AddXpOnSurvived(xpAmount);
}

void OverTakeEarnedPoints::RightSurvivedEarnedPoints(int xpAmount) {
    if (auto economy = EconomyManager::Instance()) economy->AddXpOnSurvived(xpAmount);
}

void OverTakeEarnedPoints::WrongOverTakeMinusPoints(int xpAmount) {
    if (auto economy = EconomyManager::Instance()) economy->MinusXpOnWrongOverTake(xpAmount);
}

}  // namespace game
