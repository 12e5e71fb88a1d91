#include "game/bike/WrongTurn.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bike/BikeControl.h"
#include "game/bike/WrongDirMechanism.h"
#include "game/core/UIManager.h"

namespace game {
namespace {

constexpr float kRemoveDelay = 0.3f;

}  // namespace

void WrongTurn::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (auto bike = BikeControl::Instance())
        if (auto mechanism = bike->gameObject().getComponent<WrongDirMechanism>()) mechanism->setEnabled(false);
    auto ui = UIManager::Instance();
    if (ui && ui->WrongDirectionPanel) ui->WrongDirectionPanel->setActive(false);
    engine::Object::destroy(gameObject().self(), kRemoveDelay);
}

}  // namespace game
