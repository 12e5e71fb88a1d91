/*
 * Switches scenes from the menu: loadGame plays the click and starts a routine, which begins the
 * load, swaps the menu panels for the loading panel and then updates the bar once per frame until
 * the load is done.
 */
#include "game/frontend/LoadGameManager.h"

#include "engine/core/Engine.h"
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void LoadGameManager::loadGame(int sceneIndex) {
    if (auto sound = SoundManager::Instance()) sound->ButtonClickPlay();
    startRoutine(LoadAsynchronously(sceneIndex));
}

engine::Routine LoadGameManager::LoadAsynchronously(int sceneIndex) {
    auto operation = engine::Engine::current().loadSceneAsync(sceneIndex);
    levelsPanel->setActive(false);
    mainMenuPanel->setActive(false);
    loadingPanel->setActive(true);
    while (!operation->isDone()) {
        // Progress of 0.9 counts as complete. A progress of 0.45 gives 0.5, which floors to 0 and
        // shows "0%"; 0.9 gives 1 and shows "100%".
        const float read = std::clamp(operation->progress() / 0.9f, 0.0f, 1.0f);
        const float step = std::floor(read);
        loadingBar->setFillAmount(step);
        progressText->text = std::to_string(static_cast<int>(step * 100.0f)) + "%";
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace game
