#include "kits/fps/FpsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace kits::fps {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr auto kSolidOnly = engine::QueryTriggerInteraction::Ignore;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void FpsController::setMove(glm::vec2 input) {
    move_ = glm::vec2(std::clamp(input.x, -1.0f, 1.0f), std::clamp(input.y, -1.0f, 1.0f));
}

void FpsController::setRun(bool run) { run_ = run; }

void FpsController::Jump() { jumpQueued_ = true; }

float FpsController::speed() const { return lastStepSpeed_; }

int FpsController::queryMask() const { return collisionMask & ~(1 << gameObject().layer); }

void FpsController::onDisable() {
    move_ = glm::vec2(0.0f);
    run_ = false;
    jumpQueued_ = false;
    velocity_ = glm::vec3(0.0f);
    lastStepSpeed_ = 0.0f;
}

void FpsController::fixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const glm::vec3 before = transform().position();
    walk(dt);
    fall(dt);
    lastStepSpeed_ = glm::length(flat(transform().position() - before)) / dt;
}

void FpsController::walk(float dt) {
    if (grounded_) {
        glm::vec3 wish = transform().right() * move_.x + flat(transform().forward()) * move_.y;
        wish = flat(wish);
        if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
        const float v = velocity_.y;
        velocity_ = wish * (run_ ? runSpeed : walkSpeed);
        velocity_.y = v;
        if (jumpQueued_) {
            velocity_.y = jumpSpeed;
            grounded_ = false;
        }
    }
    jumpQueued_ = false;
    const glm::vec3 motion = flat(velocity_) * dt;
    if (glm::length(motion) <= 0.0f) return;
    const glm::vec3 from = transform().position();
    const glm::vec3 to = sweepHorizontal(from, motion);
    // Walking onto ground steeper than the limit that rises is walking up a wall: the step is undone.
    engine::RaycastHit ground;
    if (grounded_ && groundBelow(to, stepOffset, ground) && ground.normal.y < std::cos(glm::radians(slopeLimit)) &&
        ground.point.y > from.y + skinWidth)
        return;
    transform().setPosition(to);
}

glm::vec3 FpsController::sweepHorizontal(glm::vec3 feet, glm::vec3 motion) const {
    const float low = std::min(stepOffset + radius, height - radius);
    const float high = height - radius;
    const float heights[3] = {low, (low + high) * 0.5f, high};
    for (int pass = 0; pass < 2; ++pass) {
        const float length = glm::length(motion);
        if (length < 1e-5f) break;
        const glm::vec3 dir = motion / length;
        float allowed = length;
        glm::vec3 normal{0.0f};
        for (float h : heights) {
            engine::RaycastHit hit;
            if (!engine::Physics::sphereCast(feet + kUp * h, radius, dir, hit, length + skinWidth, queryMask(), kSolidOnly))
                continue;
            const float free = std::max(hit.distance - skinWidth, 0.0f);
            if (free < allowed) {
                allowed = free;
                normal = hit.normal;
            }
        }
        feet += dir * allowed;
        if (allowed >= length) break;
        // Slide along what stopped it with what is left of the motion.
        const glm::vec3 wall = flat(normal);
        if (glm::length(wall) < 1e-4f) break;
        const glm::vec3 n = glm::normalize(wall);
        const glm::vec3 rest = dir * (length - allowed);
        motion = rest - n * glm::dot(rest, n);
    }
    return feet;
}

bool FpsController::groundBelow(glm::vec3 feet, float reach, engine::RaycastHit& hit) const {
    const float foot = radius * 0.95f;
    const glm::vec3 origin = feet + kUp * (stepOffset + radius);
    if (engine::Physics::sphereCast(origin, foot, -kUp, hit, stepOffset + reach, queryMask(), kSolidOnly)) {
        // The sphere's normal at an edge leans over; the face right below the contact tells the
        // slope, and its height whether this is a step or the edge of something too high.
        engine::RaycastHit face;
        const glm::vec3 above{hit.point.x, origin.y, hit.point.z};
        const bool faced = engine::Physics::raycast(above, -kUp, face, stepOffset + radius + reach + 0.05f, queryMask(),
                                                    kSolidOnly);
        const float faceHeight = faced ? face.point.y : hit.point.y;
        if (faceHeight <= feet.y + stepOffset + skinWidth) {
            if (faced) hit.normal = face.normal;
            // The feet stand where the sphere's bottom came to rest.
            hit.point = glm::vec3(feet.x, origin.y - hit.distance - foot, feet.z);
            return true;
        }
    }
    // Nothing climbable under the round foot: the ground right under the centre.
    return engine::Physics::raycast(feet + kUp * stepOffset, -kUp, hit, stepOffset + reach, queryMask(), kSolidOnly);
}

void FpsController::fall(float dt) {
    glm::vec3 feet = transform().position();
    if (velocity_.y > 0.0f) {
        engine::RaycastHit roof;
        const float rise = velocity_.y * dt;
        const glm::vec3 head = feet + kUp * (height - radius);
        if (engine::Physics::sphereCast(head, radius, kUp, roof, rise + skinWidth, queryMask(), kSolidOnly)) {
            feet.y += std::max(roof.distance - skinWidth, 0.0f);
            velocity_.y = 0.0f;
        } else {
            feet.y += rise;
        }
        velocity_.y -= gravity * dt;
        transform().setPosition(feet);
        return;
    }
    const float drop = -velocity_.y * dt + gravity * dt * dt;
    const float reach = drop + (grounded_ ? stepOffset : 0.0f);
    engine::RaycastHit ground;
    const bool found = groundBelow(feet, reach, ground);
    const bool walkable = found && ground.normal.y >= std::cos(glm::radians(slopeLimit));
    if (walkable) {
        feet.y = ground.point.y + skinWidth * 0.5f;
        velocity_.y = 0.0f;
        grounded_ = true;
    } else {
        grounded_ = false;
        velocity_.y -= gravity * dt;
        feet.y = found ? std::max(feet.y - drop, ground.point.y) : feet.y - drop;
    }
    transform().setPosition(feet);
}

}  // namespace kits::fps
