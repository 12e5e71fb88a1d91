#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <boost/describe/class.hpp>

namespace engine {

// A control that can be switched off for the player: buttons and sliders. Its graphic is tinted
// by state (normal, pressed, disabled) when drawn; the graphic's own colour is left as it is.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on this object
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    // Interactable here, active and enabled, and inside interactable canvas groups only.
    bool isInteractable() const;
    const Graphic* tintedGraphic() const;
    Color tint(bool pressed) const;

    BOOST_DESCRIBE_CLASS(Selectable, (Behaviour), (interactable, targetGraphic, normalColor, pressedColor, disabledColor), (),
                         ())
};

}  // namespace engine
