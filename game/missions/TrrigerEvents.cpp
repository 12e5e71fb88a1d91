/*
 * Passes trigger contacts on to the wired event lists, consulting each flag as the contact
 * arrives.
 */
#include "game/missions/TrrigerEvents.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {

bool isPlayer(const engine::Collider& other) { return other.gameObject().compareTag("Player"); }

}  // namespace

void TrrigerEvents::onTriggerEnter(engine::Collider& other) {
    // The flag matters only when the player enters: with it false the player is silent, while a
    // crate still fires the event.
    if (!isPlayer(other) || triggerEnter) TriggerEnterEvent.invoke();
}

void TrrigerEvents::onTriggerExit(engine::Collider& other) {
    if (!isPlayer(other) || triggerExit) TriggerExitEvent.invoke();
}

void TrrigerEvents::onTriggerStay(engine::Collider& other) {
    if (triggerStay && isPlayer(other)) TriggerStayEvent.invoke();
}

}  // namespace game
