/*
 * Moves a launched object once per physics step, testing the stretch ahead for hits before moving,
 * so a fast shot doesn't jump over thin objects. launch sets the velocity, the shooter and the
 * clock; fixedUpdate then adds gravity and either moves on or passes a hit to hit(), which ends
 * the flight. Age keeps counting after that, so flying and stuck time share one lifeTime.
 */
#include "kits/fps/FpsProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsHud.h"

#include <glm/geometric.hpp>

namespace kits::fps {

void FpsProjectile::launch(glm::vec3 velocity, const engine::Ref<engine::GameObject>& shooter) {
    velocity_ = velocity;
    shooter_ = shooter;
    stuck_ = false;
    age_ = 0.0f;
    if (glm::length(velocity) > 0.0f) transform().setRotation(engine::Rotation::lookRotation(velocity));
}

void FpsProjectile::fixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    age_ += dt;
    if (age_ >= lifeTime) {
        engine::Object::destroy(gameObjectRef());
        return;
    }
    if (stuck_) return;
    velocity_ += engine::Physics::gravity() * gravityScale * dt;
    const glm::vec3 from = transform().position();
    const glm::vec3 step = velocity_ * dt;
    const float length = glm::length(step);
    // A zero step has no direction, and dividing by its length below would fail.
    if (length <= 0.0f) return;
    for (const auto& h : engine::Physics::raycastAll(from, step / length, length, hitMask,
                                                     engine::QueryTriggerInteraction::Ignore)) {
        if (!h.gameObject || h.gameObject.get() == &gameObject()) continue;
        // Without this, a shot starting within the shooter or its children would stick there at
        // once.
        if (shooter_ && (h.gameObject == shooter_ || h.gameObject->transform().isChildOf(&shooter_->transform()))) continue;
        hit(h);
        return;
    }
    transform().setPositionAndRotation(from + step, engine::Rotation::lookRotation(velocity_));
}

void FpsProjectile::hit(const engine::RaycastHit& h) {
    stuck_ = true;
    transform().setPosition(h.point);
    // Stuck in what it hit, it moves with it.
    transform().setParent(&h.gameObject->transform(), true);
    // Other layers just hold the projectile: no hooks, no marker.
    if (h.gameObject->layer != kDamageLayer) return;
    engine::GameObject& target = *h.gameObject;
    if (auto& hook = FpsHooks::current().projectileHit) hook(target);
    if (hud) hud->showHit();
    // The cast drops the fraction: 12.7 damage arrives as 12.
    if (auto& hook = FpsHooks::current().damage) hook(target, h.point, static_cast<int>(damage), true);
}

}  // namespace kits::fps
