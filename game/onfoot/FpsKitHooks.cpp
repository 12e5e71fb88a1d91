#include "game/onfoot/FpsKitHooks.h"

#include "engine/core/GameObject.h"
#include "engine/math/NumberFormat.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/ReferenceManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/BasicCheractor.h"
#include "game/onfoot/Destroyable.h"
#include "game/onfoot/Pickable.h"
#include "game/onfoot/PickupObjectBehaviour.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsWeapons.h"

#include <string>
#include <vector>

namespace game {
namespace {

constexpr int kEngineOilCan = 0;
constexpr int kGasolineCan = 1;
constexpr int kEatenInstruction = 16;
constexpr float kEatenInstructionSeconds = 30.0f;

bool handsFull() {
    auto levels = LevelManager::Instance();
    return levels && levels->isHandNotEmpty;
}

// The parked bike answers the use action by name: its handler sits in the bike's code, which
// builds on this one.
void mountIfBike(engine::GameObject& target) { target.sendMessage("GetIntoTheBike"); }

// The oil filler's lid is used through the bike's servicing, which highlights it itself.
bool outlines(engine::GameObject& aimed) { return aimed.name != "EngineoilLid"; }

void dropCarried() {
    auto refs = ReferenceManager::Instance();
    if (!handsFull() || !refs || !refs->PickUpObjects) return;
    // A drop hides its model; the list is taken first so that hiding one does not skip the next.
    const std::vector<engine::Transform*> models = refs->PickUpObjects->transform().children();
    for (engine::Transform* model : models) {
        engine::GameObject& carried = model->gameObject();
        if (!carried.activeSelf()) continue;
        if (auto can = carried.getComponent<PickupObjectBehaviour>()) can->DropPickedObject();
        else carried.sendMessage("DropPickedObject");  // camp items drop themselves
    }
}

void weaponSwitchEnded() {
    auto levels = LevelManager::Instance();
    auto refs = ReferenceManager::Instance();
    if (!levels || !refs || !refs->fpsWeapons) return;
    if (auto weapons = refs->fpsWeapons->getComponent<kits::fps::FpsWeapons>())
        levels->isPlayerHoldWeapon = weapons->currentWeapon != 0;
}

// An arrow in a character decides the hunt: only a deer counts, so the last animal hit rules.
void projectileHit(engine::GameObject& hit) {
    if (!hit.getComponentInParent<BasicCheractor>()) return;
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isLevelGoalComplete = hit.compareTag("Deer");
}

// Props on the damage layer take a weapon's damage as characters do.
void damage(engine::GameObject& hit, glm::vec3 point, int amount, bool isGun) {
    if (auto character = hit.getComponentInParent<BasicCheractor>()) {
        character->Take_Damage(point, amount, isGun);
        return;
    }
    if (auto prop = hit.getComponentInParent<Destroyable>()) prop->Take_Damage(static_cast<float>(amount));
}

void consumablePicked() {
    if (auto instructions = InstructionManager::Instance())
        instructions->ShowInstrucion(kEatenInstruction, true, kEatenInstructionSeconds);
    auto refs = ReferenceManager::Instance();
    if (!refs || !refs->dummyBike) return;
    if (auto collider = refs->dummyBike->getComponent<engine::BoxCollider>()) collider->setEnabled(true);
}

void death() {
    auto levels = LevelManager::Instance();
    if (!levels || levels->isPlayerDead) return;
    levels->isPlayerDead = true;
    levels->GameOver();
}

// The crosshair tells what a can holds while the hands are free.
std::string aimInfoFor(engine::GameObject& aimed) {
    if (handsFull()) return {};
    auto pickable = aimed.getComponent<Pickable>();
    if (!pickable) return {};
    const std::string amount = engine::NumberFormat::formatFixed(pickable->quantity, 0);
    if (pickable->pickableIndex == kEngineOilCan) return "Engine Oil\n" + amount + " / 4L";
    if (pickable->pickableIndex == kGasolineCan) return "Gasoline\n" + amount + " / 10L";
    return {};
}

}  // namespace

void installFpsKitHooks() {
    auto& hooks = kits::fps::FpsHooks::current();
    hooks.used = mountIfBike;
    hooks.aimInfo = aimInfoFor;
    hooks.outlines = outlines;
    hooks.weaponSwitchEnded = weaponSwitchEnded;
    hooks.drop = dropCarried;
    hooks.projectileHit = projectileHit;
    hooks.damage = damage;
    hooks.consumablePicked = consumablePicked;
    hooks.death = death;
}

}  // namespace game
