/*
 * Keeps the first object alive across scene loads and holds the tilt flag on it.
 */
#include "game/core/MainManager.h"

namespace game {

void MainManager::awake() {
    if (Instance) {
        engine::Object::destroy(gameObjectRef());
        // Without this return the copy would replace Instance and be marked to survive as well.
        return;
    }
    Instance = engine::refOf(this);
    engine::Object::dontDestroyOnLoad(gameObjectRef());
}

void MainManager::SelectTiltController() { isTiltContollerSelectOrNot = true; }

void MainManager::UnSelectTiltCOntroller() { isTiltContollerSelectOrNot = false; }

void MainManager::OnLevelCompletionSelectionPanel() { levelSelPanel->setActive(true); }

}  // namespace game
