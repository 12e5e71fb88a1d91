#include "game/bike/WrongTurn.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bike/WrongDirMechanism.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"

namespace game {
namespace {

constexpr float kRemoveDelay = 0.3f;

}  // namespace

void WrongTurn::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The player bike as the scene wires it: it may be parked, with no active bike, while the rider walks.
    auto references = ReferenceManager::Instance();
    if (references && references->playerBike)
        if (auto mechanism = references->playerBike->getComponent<WrongDirMechanism>()) mechanism->setEnabled(false);
    auto ui = UIManager::Instance();
    if (ui && ui->WrongDirectionPanel) ui->WrongDirectionPanel->setActive(false);
    engine::Object::destroy(gameObject().self(), kRemoveDelay);
}

}  // namespace game
