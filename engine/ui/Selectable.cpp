/*
 * Decides whether a control answers the player and which graphic and colour show its state; a
 * control that is not interactable gets disabledColor even while pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(transform());
}

const Graphic* Selectable::tintedGraphic() const {
    if (const Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>().get();
}

Color Selectable::tint(bool pressed) const {
    if (!isInteractable()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

}  // namespace engine
