#include "game/gameplay/PauseShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace game {

namespace {

bool shows(const engine::Ref<engine::Button>& button) {
    return button && button->isInteractable();
}

}  // namespace

void PauseShortcut::update() {
    if (!engine::Input::getKeyDown("escape")) return;
    // The resume button first: while paused the pause button may still be on screen under the panel.
    if (shows(resumeButton)) {
        resumeButton->click();
        return;
    }
    if (shows(pauseButton)) pauseButton->click();
}

}  // namespace game
