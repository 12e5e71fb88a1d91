/*
 * Passes scene loads on to the current engine; the relative ones count from the number the caller
 * gives, not from a scene tracked here.
 */
#include "game/core/PrefsAndLoadingConstants.h"

#include "engine/core/Engine.h"

namespace game {

void PrefsAndLoadingConstants::LoadNextLevel(int currentSceneNum) {
    engine::Engine::current().loadScene(currentSceneNum + 1);
}

// Scene 3 leads to 2; 0 would ask for -1, so callers start from 1 or higher.
void PrefsAndLoadingConstants::LoadPreviousScene(int currentSceneNum) {
    engine::Engine::current().loadScene(currentSceneNum - 1);
}

std::shared_ptr<engine::AsyncOperation> PrefsAndLoadingConstants::LoadNextLevelwithAsync(int currentScene) {
    return engine::Engine::current().loadSceneAsync(currentScene + 1);
}

void PrefsAndLoadingConstants::LoadSpecificScene(int currentSceneNum) {
    engine::Engine::current().loadScene(currentSceneNum);
}

}  // namespace game
