/*
 * Reads the device attitude, with the identity rotation standing in when there is no reading.
 */
#include "game/bike/GyroManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace game {

namespace {
glm::quat attitude() { return engine::Input::gyroAttitude().value_or(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
}  // namespace

engine::Ref<GyroManager> GyroManager::Instance() {
    // Looked up again while the cached reference is empty.
    if (!instance_) instance_ = engine::GameObject::findObjectOfType<GyroManager>();
    return instance_;
}

void GyroManager::start() { EnableGyro(); }

void GyroManager::update() {
    if (gyroActive) rotation = attitude();
}

void GyroManager::EnableGyro() {
    if (gyroActive) return;
    // Stays false without a reading, so a later call can try again.
    gyroActive = engine::Input::gyroAttitude().has_value();
}

float GyroManager::GetTiltRotation() { return -attitude().y; }

glm::quat GyroManager::GetGyroRotation() {
    const glm::quat a = attitude();
    // Keeps just w and y, without renormalising.
    rotation = glm::quat(a.w, 0.0f, a.y, 0.0f);
    return rotation;
}

}  // namespace game
