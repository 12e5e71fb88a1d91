/*
 * Open() and Close() raise a flag and schedule OffAnimation(), which drops both; while one is up,
 * update() turns the arm from its present rotation towards the chosen angle.
 */
#include "game/onfoot/BarrierHandler.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace game {
namespace {

constexpr float kSwingSeconds = 2.0f;

}  // namespace

void BarrierHandler::start() { _currentRot = transform().localEulerAngles(); }

void BarrierHandler::update() {
    float angle = 0.0f;
    if (isOpen) angle = OpenPos;
    else if (isClose) angle = ClosePos;
    else return;
    const glm::quat target = engine::Rotation::euler(angle * doorDiraction, _currentRot.y, _currentRot.z);
    // The step is a share of the angle still left: speed 0.1 and a 0.02 second frame give 0.002 of
    // it, so the arm slows as it nears the target.
    transform().setLocalRotation(
        engine::Rotation::slerp(transform().localRotation(), target, engine::Time::deltaTime() * speed));
}

// A second open within a swing keeps the first one's end: the arm never gets two.
void BarrierHandler::Open() {
    if (isOpen) return;
    isOpen = true;
    invoke("OffAnimation", kSwingSeconds);
}

void BarrierHandler::Close() {
    if (isClose) return;
    isClose = true;
    invoke("OffAnimation", kSwingSeconds);
}

void BarrierHandler::OffAnimation() {
    isOpen = false;
    isClose = false;
}

}  // namespace game
