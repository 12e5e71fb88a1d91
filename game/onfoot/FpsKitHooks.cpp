#include "game/onfoot/FpsKitHooks.h"

#include "game/gameplay/LevelManager.h"
#include "kits/fps/FpsPlayer.h"

namespace game {

void installFpsKitHooks() {
    kits::fps::FpsPlayer::setDeathHook([] {
        if (auto levelManager = LevelManager::Instance()) levelManager->GameOver();
    });
}

}  // namespace game
