/*
 * Moves an item from the world into the player's hands. PickUpItem puts a held weapon away, shows
 * the hand-held model, passes the amount on and records the carried kind in LevelManager, then
 * removes the world object and its drop-list entry. The index selects the model and also
 * identifies the kind.
 */
#include "game/onfoot/Pickable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/PickupObjectBehaviour.h"
#include "kits/fps/FpsWeapons.h"

#include <algorithm>

namespace game {
namespace {

// Slot 0 means no weapon; weaponSwitchEnded in FpsKitHooks.cpp reads currentWeapon the same way.
constexpr int kEmptyHands = 0;

void putWeaponAway(const ReferenceManager& refs) {
    if (!refs.fpsWeapons) return;
    if (auto weapons = refs.fpsWeapons->getComponent<kits::fps::FpsWeapons>()) weapons->selectWeaponLocaly(kEmptyHands);
}

}  // namespace

void Pickable::start() { referenceManager = ReferenceManager::Instance(); }

void Pickable::PickUpItem() {
    auto levels = LevelManager::Instance();
    if (!levels || !referenceManager) return;
    if (levels->isPlayerHoldWeapon) putWeaponAway(*referenceManager);
    // One thing in the hands at a time.
    if (levels->isHandNotEmpty) return;
    engine::Transform* model =
        referenceManager->PickUpObjects ? referenceManager->PickUpObjects->transform().child(pickableIndex) : nullptr;
    // Checked before the hands are marked full, so a missing model leaves the item in the world
    // and the hands free.
    if (!model) {
        engine::logError("Pickable at {}: PickUpObjects has no hand-held model {}, it stays where it is",
                         gameObject().path(), pickableIndex);
        return;
    }
    model->gameObject().setActive(true);
    // The amount travels with the item: a can holding 3 litres gives its model 3, and a later drop
    // hands 3 to the new world object.
    if (auto carried = model->gameObject().getComponent<PickupObjectBehaviour>()) carried->quantity = quantity;
    levels->currentPickUpID = pickableIndex;
    levels->isHandNotEmpty = true;
    if (auto ui = UIManager::Instance(); ui && ui->ThrowButton) ui->ThrowButton->setActive(true);
    RemovePickup();
    RemoveFromDropList();
    if (auto instructions = InstructionManager::Instance()) instructions->ShowSimpleInstrucion(instructionIndex);
}

void Pickable::RemovePickup() {
    if (auto sounds = SoundManager::Instance()) sounds->PickupSoundPlay();
    if (removeOnUse) engine::Object::destroy(gameObjectRef());
}

// Matches by kind, not by identity. One erase is enough for what listDropped adds, since it keeps
// a single entry per kind.
void Pickable::RemoveFromDropList() {
    if (!referenceManager) return;
    auto& dropped = referenceManager->dropObjects;
    const auto sameKind = std::find_if(dropped.begin(), dropped.end(), [this](const engine::Ref<engine::GameObject>& go) {
        auto pickable = go ? go->getComponent<Pickable>() : engine::Ref<Pickable>{};
        return pickable && pickable->pickableIndex == pickableIndex;
    });
    if (sameKind != dropped.end()) dropped.erase(sameKind);
}

}  // namespace game
