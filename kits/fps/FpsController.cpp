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
    if (groundBelow(to, stepOffset, ground) && ground.normal.y < std::cos(glm::radians(slopeLimit)) &&
        ground.point.y > from.y + skinWidth)
        return;
    transform().setPosition(to);
}

glm::vec3 FpsController::sweepHorizontal(glm::vec3 feet, glm::vec3 motion) const {
    const float low = std::min(stepOffset + radius, height - radius);
    const float high = height - radius;
    // A third sphere between the two only where they leave a gap.
    const float heights[3] = {low, high, (low + high) * 0.5f};
    const int spheres = high - low > 2.0f * radius ? 3 : 2;
    for (int pass = 0; pass < 2; ++pass) {
        const float length = glm::length(motion);
        if (length < 1e-5f) break;
        const glm::vec3 dir = motion / length;
        float allowed = length;
        glm::vec3 normal{0.0f};
        for (int i = 0; i < spheres; ++i) {
            const float h = heights[i];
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
    // Rays down through the centre and four points round it: the round foot rests on the highest
    // of them, and a crack narrower than the foot holds it. They start a step up, so the top of
    // anything higher than a step is out of their sight and never taken for ground.
    const float spread = radius * 0.7f;
    const glm::vec3 offsets[5] = {{0.0f, 0.0f, 0.0f}, {spread, 0.0f, 0.0f}, {-spread, 0.0f, 0.0f},
                                  {0.0f, 0.0f, spread}, {0.0f, 0.0f, -spread}};
    bool found = false;
    float best = 0.0f;
    for (const glm::vec3& offset : offsets) {
        engine::RaycastHit ray;
        if (!engine::Physics::raycast(feet + offset + kUp * stepOffset, -kUp, ray, stepOffset + reach, queryMask(),
                                      kSolidOnly))
            continue;
        const float rest = restHeight(feet, ray);
        if (found && rest <= best) continue;
        best = rest;
        hit = ray;
        found = true;
    }
    if (found) hit.point = glm::vec3(feet.x, best, feet.z);
    return found;
}

// Where the feet rest on the surface the ray met: its plane under the feet, lifted as far as a
// round foot stands off a slope. A wall-like face lifts nothing.
float FpsController::restHeight(glm::vec3 feet, const engine::RaycastHit& ray) const {
    const glm::vec3 n = ray.normal;
    if (n.y < 0.2f) return ray.point.y;
    const float plane = ray.point.y - (n.x * (feet.x - ray.point.x) + n.z * (feet.z - ray.point.z)) / n.y;
    return plane + radius * (1.0f / n.y - 1.0f);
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
        // Ground too steep to stand on holds the feet up but never lifts them.
        feet.y = found ? std::max(feet.y - drop, std::min(ground.point.y, feet.y)) : feet.y - drop;
    }
    transform().setPosition(feet);
}

}  // namespace kits::fps
