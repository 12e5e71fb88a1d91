/*
 * Runs an endless routine that moves the object towards pointB or pointA, as isRight chooses, and
 * flips isRight on arrival. Each mark's depth is stored at start in a vector with zero x and y,
 * which lets step compare whole vectors yet test z alone.
 */
#include "game/scenery/MovementBetweenTwoPoints.h"

#include "engine/core/Log.h"
#include "engine/math/Vec.h"

namespace game {
namespace {

constexpr float kStepSeconds = 0.01f;

}  // namespace

void MovementBetweenTwoPoints::start() {
    if (!pointA || !pointB) {
        engine::logError("MovementBetweenTwoPoints at {}: both end marks are needed, the shuttle stays put",
                         describe());
        return;
    }
    pointAPosition = {0.0f, 0.0f, pointA->position().z};
    pointBPosition = {0.0f, 0.0f, pointB->position().z};
    startRoutine(shuttle());
}

engine::Routine MovementBetweenTwoPoints::shuttle() {
    for (;;) {
        co_await engine::WaitForSeconds(kStepSeconds);
        step();
    }
}

void MovementBetweenTwoPoints::step() {
    // The end test reads the depth from before this step's move.
    const glm::vec3 depth{0.0f, 0.0f, transform().position().z};
    const engine::Ref<engine::Transform>& goal = isRight ? pointB : pointA;
    if (!goal) return;
    transform().setPosition(engine::Vec::moveTowards(transform().position(), goal->position(), speed));
    // The turn comes one step after arrival: from z 0 to 0.25 at speed 0.1, three steps reach 0.1,
    // 0.2 and 0.25, and the fourth reads 0.25 and flips.
    if (isRight && depth == pointBPosition) {
        engine::logDebug("Position b");
        isRight = false;
    } else if (!isRight && depth == pointAPosition) {
        engine::logDebug("Position a");
        isRight = true;
    }
}

}  // namespace game
