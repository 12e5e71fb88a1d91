/*
 * Turns a trigger contact into the level-failed screen, shown before the riding HUD is hidden so
 * that it appears even without a UIManager.
 */
#include "game/bike/BikeDrowningInWater.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"

namespace game {

void BikeDrowningInWater::onTriggerEnter(engine::Collider& other) {
    // A substring match, so a tag such as PlayerBike counts too.
    if (other.gameObject().tag.find("Player") == std::string::npos) return;
    auto gameplay = GamePlayManager::Instance();
    if (gameplay && gameplay->levelFailed) gameplay->levelFailed->setActive(true);
    auto ui = UIManager::Instance();
    if (!ui) return;
    for (const auto& panel : {ui->GamePlayUI, ui->HeaderUI, ui->WrongDirectionPanel, ui->instructionPanel})
        if (panel) panel->setActive(false);
}

}  // namespace game
