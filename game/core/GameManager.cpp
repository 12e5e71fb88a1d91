/*
 * Creates the shared settings object on first access and returns that same object afterwards.
 */
#include "game/core/GameManager.h"

namespace game {

GameManager& GameManager::Instance() {
    if (!instance_) instance_ = std::make_unique<GameManager>();
    return *instance_;
}

void GameManager::ReviewDialogueNativeFunc() {}

}  // namespace game
