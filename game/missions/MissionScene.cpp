/*
 * Gives mission scripts short access to the bike, camera, controls and goal flag held by the
 * scene's singletons. Each call looks its holder up afresh and nothing is cached; a missing holder
 * yields an empty reference or no action, which setActive and placeAt in turn accept.
 */
#include "game/missions/MissionScene.h"

#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"

namespace game {

engine::Ref<engine::GameObject> MissionScene::playerBike() {
    auto references = ReferenceManager::Instance();
    return references ? references->playerBike : engine::Ref<engine::GameObject>();
}

engine::Ref<engine::GameObject> MissionScene::bikeCamera() {
    auto references = ReferenceManager::Instance();
    return references ? references->bikeCamera : engine::Ref<engine::GameObject>();
}

engine::Ref<engine::GameObject> MissionScene::bikeControlCanvas() {
    auto ui = UIManager::Instance();
    return ui ? ui->BikeControllerPanel : engine::Ref<engine::GameObject>();
}

void MissionScene::setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void MissionScene::hideWrongDirectionPanel() {
    if (auto ui = UIManager::Instance()) setActive(ui->WrongDirectionPanel, false);
}

// Only raises the flag; nothing in this class lowers it again.
void MissionScene::setGoalComplete() {
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isLevelGoalComplete = true;
}

// Returns silently when either side is empty, unlike MissionSteps::placeAt, which logs it.
void MissionScene::placeAt(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::Transform>& marker) {
    if (!object || !marker) return;
    object->transform().setPosition(marker->position());
    object->transform().setRotation(marker->rotation());
}

}  // namespace game
