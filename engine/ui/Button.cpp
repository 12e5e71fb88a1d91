/*
 * Runs click callbacks only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke();
    // Still true if a callback just disabled the button.
    return true;
}

}  // namespace engine
