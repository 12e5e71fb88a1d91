/*
 * Damage and contact are two ways into StartExplosion(), which spawns the debris and flames and
 * leaves the prop's disappearance to strike() and its return to restore(). The once flag belongs
 * to the contact path: strikeContact() sets it and restore() clears it.
 */
#include "game/onfoot/Destroyable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// Copies an inactive template at a pose and lets it run.
void spawnAt(const engine::Ref<engine::GameObject>& original, const engine::Transform& pose) {
    auto copy = engine::Object::instantiate(original, pose.position(), pose.rotation(), {});
    if (copy) copy->setActive(true);
}

}  // namespace

void Destroyable::Take_Damage(float current_damage) {
    totalDamageValue -= current_damage;
    // Reaching exactly zero is enough: from 100, hits of 60 and 40 set it off.
    if (totalDamageValue <= 0.0f) StartExplosion();
}

void Destroyable::onCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) strikeContact(*collision.gameObject);
}

void Destroyable::onTriggerEnter(engine::Collider& other) { strikeContact(other.gameObject()); }

void Destroyable::strikeContact(const engine::GameObject& other) {
    if (other.layer != kStrikingLayer || once) return;
    once = true;
    StartExplosion();
}

void Destroyable::StartExplosion() {
    for (const auto& debris : destroy_templates)
        if (debris) spawnAt(debris, transform());
    // Queued before the particle check, so a prop without particles still vanishes. strike() waits
    // a frame before it hides or destroys the prop.
    startRoutine(strike());
    if (isReuse) startRoutine(restore());
    if (!explosion_particles) return;
    for (const auto& point : explode_points)
        if (point) spawnAt(explosion_particles, *point);
}

engine::Routine Destroyable::strike() {
    co_await engine::WaitForNextFrame{};
    if (removeAfterUse) {
        engine::Object::destroy(gameObjectRef());
        co_return;
    }
    // The object itself stays active; its renderer and colliders are switched off, and restore()
    // switches them on again.
    showProp(false);
}

engine::Routine Destroyable::restore() {
    co_await engine::WaitForSeconds{waitForReuse};
    showProp(true);
    // Cleared after the prop is shown, so contacts on the striking layer can set it off again.
    once = false;
}

void Destroyable::showProp(bool shown) {
    // Each component is optional, so a prop may have either collider, both or neither.
    if (auto renderer = getComponent<engine::MeshRenderer>()) renderer->setEnabled(shown);
    if (auto box = getComponent<engine::BoxCollider>()) box->setEnabled(shown);
    if (auto mesh = getComponent<engine::MeshCollider>()) mesh->setEnabled(shown);
}

}  // namespace game
