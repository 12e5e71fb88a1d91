/*
 * Drives the on-foot player frame by frame through the kit's controller, look, use and weapons
 * objects. A new request stores its point or target and goes through begin, which ends a running
 * task as failed and resets the shared state; update then advances the one current task. Walk and
 * Use move through walk, which asks steer for an open direction, and steer probes with clear.
 * Face, Use and Fire aim with turnTowards. A task ends through finish, which records the result
 * and lets go of the controls.
 */
#include "game/onfoot/OnFootAutopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsProjectile.h"
#include "kits/fps/FpsUse.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// Turns a level direction by `degrees` about the up axis (positive turns +z towards +x).
glm::vec3 turned(glm::vec3 d, float degrees) {
    // At 90 degrees cos is 0 and sin is 1, so +z (0, 0, 1) becomes +x (1, 0, 0). This matches
    // yawOf, where +z is 0 and +x is 90.
    const float a = glm::radians(degrees);
    return {d.x * std::cos(a) + d.z * std::sin(a), 0.0f, -d.x * std::sin(a) + d.z * std::cos(a)};
}

float yawOf(glm::vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }

}  // namespace

void OnFootAutopilot::start() { ready(); }

// Runs again on each frame of a task, so a reference still empty after start is looked up anew.
// Only controller and look are required; updateUse and updateFire check use and weapons
// themselves.
bool OnFootAutopilot::ready() {
    if (!controller) controller = engine::GameObject::findObjectOfType<kits::fps::FpsController>();
    if (!look) look = engine::GameObject::findObjectOfType<kits::fps::FpsLook>();
    if (!use) use = engine::GameObject::findObjectOfType<kits::fps::FpsUse>();
    if (!weapons) weapons = engine::GameObject::findObjectOfType<kits::fps::FpsWeapons>();
    return controller && look;
}

void OnFootAutopilot::walkTo(glm::vec3 point) {
    point_ = point;
    begin(Task::Walk);
}

void OnFootAutopilot::faceTowards(glm::vec3 point) {
    point_ = point;
    begin(Task::Face);
}

void OnFootAutopilot::useObject(const engine::Ref<engine::GameObject>& target) {
    target_ = target;
    begin(Task::Use);
}

void OnFootAutopilot::fireAt(const engine::Ref<engine::GameObject>& target, int shots) {
    target_ = target;
    shotsLeft_ = shots;
    begin(Task::Fire);
}

void OnFootAutopilot::stop() {
    if (task_ != Task::Idle) finish(false);
}

void OnFootAutopilot::begin(Task task) {
    // The old task must finish before the new state is set, because finish overwrites task_ and
    // succeeded_.
    if (task_ != Task::Idle) finish(false);
    task_ = task;
    elapsed_ = 0.0f;
    side_ = 0.0f;
    succeeded_ = false;
}

void OnFootAutopilot::finish(bool success) {
    task_ = Task::Idle;
    succeeded_ = success;
    if (controller) {
        controller->setMove(glm::vec2(0.0f));
        controller->setRun(false);
    }
    if (triggerDown_ && weapons) weapons->FireRelease();
    triggerDown_ = false;
}

// Updates stop with the component, so the task ends here; otherwise the move input and a held
// trigger would stay set.
void OnFootAutopilot::onDisable() { stop(); }

void OnFootAutopilot::update() {
    if (task_ == Task::Idle) return;
    if (!ready()) {
        engine::logError("{}: there is no on-foot player to drive", describe());
        finish(false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    elapsed_ += dt;
    if (elapsed_ > patience) {
        engine::logWarning("{}: gave up a task after {} s", describe(), patience);
        finish(false);
        return;
    }
    switch (task_) {
        case Task::Walk:
            if (walk(point_, arriveDistance)) finish(true);
            break;
        case Task::Face:
            if (turnTowards(point_, dt)) finish(true);
            break;
        case Task::Use: updateUse(dt); break;
        case Task::Fire: updateFire(dt); break;
        case Task::Idle: break;
    }
}

bool OnFootAutopilot::walk(glm::vec3 point, float within) {
    const glm::vec3 feet = controller->transform().position();
    const glm::vec3 to = flat(point - feet);
    const float distance = glm::length(to);
    if (distance <= within) {
        controller->setMove(glm::vec2(0.0f));
        return true;
    }
    const glm::vec3 way = steer(feet, to / distance);
    const float dt = engine::Time::deltaTime();
    const float error = engine::Mathf::DeltaAngle(look->yaw(), yawOf(way));
    // Movement input is only ever forward, so turning the view is what steers. At 240 degrees per
    // second a 0.02 s frame turns it by at most 4.8 degrees.
    const float yaw = engine::Mathf::MoveTowardsAngle(look->yaw(), yawOf(way), turnRate * dt);
    look->setYawPitch(yaw, engine::Mathf::MoveTowards(look->pitch(), 0.0f, turnRate * dt));
    // Slow near the point and while still turning, so it neither overshoots nor cuts corners.
    const float forward = std::fabs(error) > 60.0f ? 0.15f : std::clamp(distance / 1.5f, 0.35f, 1.0f);
    controller->setRun(run && distance > 4.0f);
    // At 0.75 m forward is 0.5, under about 0.5 m it stays at 0.35, and with more than 60 degrees
    // still to turn it is 0.15 at any distance.
    controller->setMove({0.0f, forward});
    return false;
}

glm::vec3 OnFootAutopilot::steer(glm::vec3 feet, glm::vec3 wanted) {
    if (clear(feet, wanted)) {
        side_ = 0.0f;
        return wanted;
    }
    static constexpr float kAngles[] = {30.0f, 60.0f, 90.0f, 120.0f, 150.0f};
    // A new obstacle: the side with the smaller detour.
    if (side_ == 0.0f) {
        // Both sides are tried at one angle before a wider one: +30, -30, +60, -60 and so on.
        for (float angle : kAngles) {
            for (float sign : {1.0f, -1.0f}) {
                if (!clear(feet, turned(wanted, angle * sign))) continue;
                side_ = sign;
                return turned(wanted, angle * sign);
            }
        }
        // With all ten turned directions shut too, it heads straight back; side_ stays 0, so the
        // next frame chooses afresh.
        return -wanted;
    }
    // Then it keeps to that side while the obstacle is in the way, so it does not dither, and
    // takes the other only when this one is shut.
    for (float sign : {side_, -side_}) {
        for (float angle : kAngles) {
            if (!clear(feet, turned(wanted, angle * sign))) continue;
            side_ = sign;
            return turned(wanted, angle * sign);
        }
    }
    return -wanted;
}

bool OnFootAutopilot::clear(glm::vec3 feet, glm::vec3 direction) const {
    const float r = controller->radius;
    // The sphere starts above step height: with a radius of 0.3 its lowest point is stepOffset +
    // 0.02 over the feet, so ledges the controller can step onto do not count.
    const glm::vec3 from = feet + kUp * (controller->stepOffset + r + 0.05f);
    // The player's own layer is left out, or the cast could report the player as an obstacle.
    const int mask = controller->collisionMask & ~(1 << controller->gameObject().layer);
    engine::RaycastHit hit;
    if (!engine::Physics::sphereCast(from, r * 1.1f, direction, hit, lookAhead, mask,
                                     engine::QueryTriggerInteraction::Ignore))
        return true;
    // Ground it can walk up, and the object it is walking to, are no obstacles.
    if (hit.normal.y >= std::cos(glm::radians(controller->slopeLimit))) return true;
    return hit.gameObject && isTarget(*hit.gameObject);
}

// The collider that was hit may sit on a child or a parent of the target, so a relation in either
// direction counts.
bool OnFootAutopilot::isTarget(const engine::GameObject& hit) const {
    if (!target_) return false;
    return &hit == target_.get() || hit.transform().isChildOf(&target_->transform()) ||
           target_->transform().isChildOf(&hit.transform());
}

glm::vec3 OnFootAutopilot::aimPoint() const {
    if (!target_) return point_;
    glm::vec3 point = target_->transform().position();
    // The pivot may lie at the object's edge, so the box centre is preferred; it is local, hence
    // transformPoint.
    if (auto box = target_->getComponent<engine::BoxCollider>()) point = target_->transform().transformPoint(box->center);
    return task_ == Task::Fire ? allowForFlight(point) : point;
}

// A projectile leaves from the muzzle, beside the eye, and drops on its way: the aim goes as far
// to the other side and as much higher as the flight takes it off.
glm::vec3 OnFootAutopilot::allowForFlight(glm::vec3 point) const {
    const kits::fps::FpsWeapon* weapon = weapons ? weapons->inHand() : nullptr;
    if (!weapon || weapon->weaponType != kits::fps::WeaponType::Projectile || weapon->projectileSpeed <= 0.0f) return point;
    const glm::vec3 eye = look->transform().position();
    // Moving the aim by the eye-to-muzzle offset makes the muzzle's parallel line end at the
    // point: a muzzle 0.2 m to the right shifts the aim 0.2 m left.
    if (weapon->muzzle) point -= weapon->muzzle->position() - eye;
    auto projectile = weapon->projectileTemplate ? weapon->projectileTemplate->getComponent<kits::fps::FpsProjectile>()
                                                 : engine::Ref<kits::fps::FpsProjectile>();
    if (!projectile) return point;
    const float flight = glm::length(point - eye) / weapon->projectileSpeed;
    // A 20 m shot at 40 m/s flies 0.5 s; with gravity 9.81 and a scale of 1 it falls about 1.23 m,
    // so the aim rises by that much.
    const float drop = 0.5f * glm::length(engine::Physics::gravity()) * projectile->gravityScale * flight * flight;
    return point + kUp * drop;
}

bool OnFootAutopilot::turnTowards(glm::vec3 point, float dt) {
    const glm::vec3 to = point - look->transform().position();
    const float yaw = yawOf(to);
    const float pitch = glm::degrees(std::atan2(to.y, glm::length(flat(to))));
    look->setYawPitch(engine::Mathf::MoveTowardsAngle(look->yaw(), yaw, turnRate * dt),
                      engine::Mathf::MoveTowards(look->pitch(), pitch, turnRate * dt));
    return std::fabs(engine::Mathf::DeltaAngle(look->yaw(), yaw)) < 1.0f && std::fabs(look->pitch() - pitch) < 1.0f;
}

void OnFootAutopilot::updateUse(float dt) {
    if (!target_ || !use) {
        finish(false);
        return;
    }
    const glm::vec3 aim = aimPoint();
    const glm::vec3 feet = controller->transform().position();
    if (glm::length(flat(aim - feet)) > use->reach * 0.75f) {
        walk(aim, use->reach * 0.6f);
        return;
    }
    // The approach stops here rather than in walk: this point is reached at 75% of the reach,
    // before walk's own limit of 60% is met.
    controller->setMove(glm::vec2(0.0f));
    turnTowards(aim, dt);
    const auto aimed = use->aimed();
    // Something else may still be under the use ray; it keeps aiming on later frames until the
    // target is, or patience runs out.
    if (!aimed || !isTarget(*aimed)) return;
    use->Use();
    finish(true);
}

void OnFootAutopilot::updateFire(float dt) {
    kits::fps::FpsWeapon* weapon = weapons ? weapons->inHand() : nullptr;
    if (!target_ || !weapon || weapon->ammo <= 0) {
        finish(!target_ && shotsLeft_ <= 0);
        return;
    }
    if (!turnTowards(aimPoint(), dt)) return;
    if (!triggerDown_) {
        weapons->FirePress();
        triggerDown_ = true;
        ammo_ = weapon->ammo;
        return;
    }
    // Shots are counted by the rounds that left the weapon since the last look: a fall from 10 to
    // 8 takes two off shotsLeft_. The trigger stays down meanwhile, until finish releases it.
    if (weapon->ammo < ammo_) {
        shotsLeft_ -= ammo_ - weapon->ammo;
        ammo_ = weapon->ammo;
    }
    if (shotsLeft_ <= 0) finish(true);
}

}  // namespace game
