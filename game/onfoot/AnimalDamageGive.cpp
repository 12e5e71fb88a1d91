/*
 * Solid and trigger contacts both end in touched(), which hands damageValue to the player
 * component of the touched object, provided the animal link is set and _isDie is still false.
 * onEnable() looks that link up unless it was already filled in.
 */
#include "game/onfoot/AnimalDamageGive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/onfoot/AnimalAI.h"
#include "kits/fps/FpsPlayer.h"

namespace game {

void AnimalDamageGive::onEnable() {
    if (_animalAI) return;
    _animalAI = getComponentInParent<AnimalAI>();
    if (_animalAI || reportedNoAnimal_) return;
    // Stays set across re-enabling: the lookup runs again, the error is not repeated.
    reportedNoAnimal_ = true;
    engine::logError("AnimalDamageGive at {}: no AnimalAI on it or its parents, its touch hurts nobody",
                     gameObject().path());
}

void AnimalDamageGive::onCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) touched(*collision.gameObject);
}

void AnimalDamageGive::onTriggerEnter(engine::Collider& other) { touched(other.gameObject()); }

void AnimalDamageGive::touched(engine::GameObject& other) {
    if (!_animalAI || _animalAI->_isDie) return;
    if (auto player = other.getComponent<kits::fps::FpsPlayer>()) player->ApplyDamage(damageValue);
}

}  // namespace game
