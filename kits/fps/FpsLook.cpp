#include "kits/fps/FpsLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace kits::fps {

void FpsLook::onEnable() {
    // Shown again (off the bike, say): the body stands upright, facing the way it faced.
    const glm::vec3 ahead = (playerObj ? playerObj->transform() : transform()).forward();
    yaw_ = engine::Mathf::Repeat(glm::degrees(std::atan2(ahead.x, ahead.z)), 360.0f);
    const float x = transform().localEulerAngles().x;
    pitch_ = std::clamp(x > 180.0f ? 360.0f - x : -x, minimumY, maximumY);
    apply();
}

void FpsLook::addLook(glm::vec2 degrees) {
    if (degrees.x == 0.0f && degrees.y == 0.0f) return;
    yaw_ = engine::Mathf::Repeat(yaw_ + degrees.x, 360.0f);
    pitch_ = std::clamp(pitch_ + degrees.y, minimumY, maximumY);
    apply();
}

void FpsLook::setLookRate(glm::vec2 rate) {
    rate_ = glm::vec2(std::clamp(rate.x, -1.0f, 1.0f), std::clamp(rate.y, -1.0f, 1.0f));
}

void FpsLook::setYawPitch(float yaw, float pitch) {
    yaw_ = engine::Mathf::Repeat(yaw, 360.0f);
    pitch_ = std::clamp(pitch, minimumY, maximumY);
    apply();
}

void FpsLook::update() { addLook(rate_ * stickRate * engine::Time::deltaTime()); }

void FpsLook::apply() {
    if (playerObj) playerObj->transform().setRotation(engine::Rotation::euler(0.0f, yaw_, 0.0f));
    // A positive turn about x tips the view down, so looking up is a negative one.
    transform().setRotation(engine::Rotation::euler(-pitch_, yaw_, 0.0f));
}

}  // namespace kits::fps
