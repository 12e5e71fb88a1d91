/*
 * Dips the camera below its rest position along a rectified sine driven by distance walked, so bob
 * and footsteps follow the walker's speed, and eases it back once walking stops.
 */
#include "kits/fps/FpsHeadBob.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "kits/fps/FpsController.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace kits::fps {

void FpsHeadBob::start() { rest_ = transform().localPosition(); }

void FpsHeadBob::lateUpdate() {
    const float dt = engine::Time::deltaTime();
    const bool walking = controller && controller->isGrounded() && controller->speed() > 0.2f;
    if (!walking) {
        phase_ = 0.0f;
        const glm::vec3 p = transform().localPosition();
        // At dt 0.02 the offset keeps 0.8 of itself each frame; the floor at 0 stops a frame
        // longer than 0.1 s from overshooting the rest position.
        if (p != rest_) transform().setLocalPosition(rest_ + (p - rest_) * std::max(1.0f - 10.0f * dt, 0.0f));
        return;
    }
    const float before = phase_;
    // Half a bob cycle per step.
    phase_ += controller->speed() * dt * stepsPerMetre * glm::pi<float>();
    // Crossing a multiple of pi is one step: 4 m/s at 0.7 steps per metre gives 2.8 steps a
    // second.
    if (std::floor(phase_ / glm::pi<float>()) > std::floor(before / glm::pi<float>())) {
        ++footsteps_;
        if (footstepSource && footstepClip) footstepSource->playOneShot(footstepClip);
    }
    const float scale = std::min(controller->speed() / std::max(controller->walkSpeed, 0.1f), 2.0f);
    transform().setLocalPosition(rest_ - glm::vec3(0.0f, std::fabs(std::sin(phase_)) * bobAmount * scale, 0.0f));
}

}  // namespace kits::fps
