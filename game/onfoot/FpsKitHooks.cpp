#include "game/onfoot/FpsKitHooks.h"

#include "game/gameplay/LevelManager.h"
#include "kits/fps/FpsHooks.h"

namespace game {

void installFpsKitHooks() {
    kits::fps::FpsHooks::current().death = [] {
        if (auto levelManager = LevelManager::Instance()) levelManager->GameOver();
    };
}

}  // namespace game
