/*
 * Turns a carried hand-held model back into a world object. Enabling the model refreshes its
 * references to the player; DropPickedObject then spawns a copy of dropableObj at the model's
 * pose, gives it the carried amount, throws and spins it, and lists it in ReferenceManager. Last,
 * the hands are marked free and the model hides itself until the next pickup.
 */
#include "game/onfoot/PickupObjectBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/Pickable.h"
#include "kits/fps/FpsLook.h"

#include <algorithm>

namespace game {
namespace {

// Thrown while walking forward, the object flies twice as hard as when set down standing.
constexpr float kWalkingThrow = 4.0f;
constexpr float kStandingThrow = 2.0f;
constexpr float kSpin = 7.0f;

// Gives -1 for an empty reference or an object without Pickable, so real kinds must be 0 or
// higher.
int kindOf(const engine::Ref<engine::GameObject>& go) {
    auto pickable = go ? go->getComponent<Pickable>() : engine::Ref<Pickable>{};
    return pickable ? pickable->pickableIndex : -1;
}

}  // namespace

void PickupObjectBehaviour::start() { takeReferences(); }

void PickupObjectBehaviour::onEnable() { takeReferences(); }

// The player's camera and body are the kit's; they are looked up again each time the model shows.
void PickupObjectBehaviour::takeReferences() {
    myTransform = gameObject().transformRef();
    auto refs = ReferenceManager::Instance();
    if (!refs) return;
    if (refs->FpsCamera) {
        if (auto look = refs->FpsCamera->getComponent<kits::fps::FpsLook>()) playerObj = look->playerObj;
    }
    if (refs->FpsPlayer) FPSWalkerComponent = refs->FpsPlayer->getComponent<kits::fps::FpsController>();
}

// Without a dropableObj nothing is spawned, yet the hands are still freed and the model hidden.
void PickupObjectBehaviour::DropPickedObject() {
    // Only forward input counts as walking; moving backwards or purely sideways gives the standing
    // throw.
    const bool walkingForward = FPSWalkerComponent && FPSWalkerComponent->inputY() > 0.0f;
    if (dropableObj) spawnDropped(walkingForward ? kWalkingThrow : kStandingThrow);
    if (auto ui = UIManager::Instance(); ui && ui->ThrowButton) ui->ThrowButton->setActive(false);
    if (auto levels = LevelManager::Instance()) {
        levels->isHandNotEmpty = false;
        levels->currentPickUpID = -1;
    }
    if (auto instructions = InstructionManager::Instance()) instructions->HideInstructionPanel();
    gameObject().setActive(false);
}

void PickupObjectBehaviour::spawnDropped(float strength) {
    auto dropped = engine::Object::instantiate(dropableObj, myTransform->position(), myTransform->rotation());
    // Templates wait inactive in the scene; the dropped copy lies in the world.
    dropped->setActive(true);
    if (auto pickable = dropped->getComponent<Pickable>()) pickable->quantity = quantity;
    if (auto body = dropped->getComponent<engine::Rigidbody>()) {
        const glm::vec3 forward = playerObj ? playerObj->transform().forward() : myTransform->forward();
        // As an impulse, the resulting speed depends on mass: strength 4 gives a 2 kg body 2 m/s.
        body->addForce(strength * forward, engine::ForceMode::Impulse);
        spin(*dropped, {0.0f, 1.0f, 0.0f});
        spin(*dropped, {1.0f, 0.0f, 0.0f});
    }
    listDropped(dropped);
}

// Flips a coin for the direction, so the two calls, about the up and right axes, give four
// possible tumbles. The caller must have checked that the object has a Rigidbody.
void PickupObjectBehaviour::spin(engine::GameObject& dropped, glm::vec3 axis) {
    const float turn = engine::Random::value() > 0.5f ? kSpin : -kSpin;
    dropped.getComponent<engine::Rigidbody>()->addRelativeTorque(turn * axis, engine::ForceMode::Impulse);
}

// The list keeps one dropped object per kind, the first one dropped.
void PickupObjectBehaviour::listDropped(const engine::Ref<engine::GameObject>& dropped) {
    auto refs = ReferenceManager::Instance();
    if (!refs) return;
    const int kind = kindOf(dropped);
    if (kind < 0) {
        engine::logError("PickupObjectBehaviour at {}: the dropped {} has no Pickable, it cannot be picked up again",
                         gameObject().path(), dropped->name);
        return;
    }
    auto& list = refs->dropObjects;
    // Empty entries yield -1 and cannot match, as kind is at least 0 here.
    // Pickable::RemoveFromDropList frees the kind's place again.
    if (std::none_of(list.begin(), list.end(), [kind](const auto& go) { return kindOf(go) == kind; }))
        list.push_back(dropped);
}

}  // namespace game
