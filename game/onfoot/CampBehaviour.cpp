#include "game/onfoot/CampBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/core/UIManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/CampPickable.h"

namespace game {
namespace {

// Pitched a step beside the site's mark.
constexpr glm::vec3 kBesideTheSite{1.0f, 0.0f, 0.0f};

}  // namespace

void CampBehaviour::DropPickedObject() {
    if (dropableObj) {
        auto camp = engine::Object::instantiate(dropableObj, hitpoint + kBesideTheSite, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Templates wait inactive in the scene; the pitched copy stands in the world.
        camp->setActive(true);
        if (auto pickable = camp->getComponent<CampPickable>()) pickable->OpenCamp();
    }
    if (auto ui = UIManager::Instance(); ui && ui->ThrowButton) ui->ThrowButton->setActive(false);
    if (auto levels = LevelManager::Instance()) {
        levels->isHandNotEmpty = false;
        levels->currentPickUpID = -1;
    }
    if (auto instructions = InstructionManager::Instance()) instructions->HideInstructionPanel();
    gameObject().setActive(false);
}

}  // namespace game
