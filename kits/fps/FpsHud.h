#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kits::fps {

// The on-foot HUD (`FpsCanvas`): the crosshair and its usable look, the hit marker, the
// crosshair's info text and the use button, which the use action and the weapons drive. The touch
// controls are children of the same canvas and call the kit's entry points themselves.
class FpsHud : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> crosshair;
    // Shown instead of `crosshair` while something usable is under the ray.
    engine::Ref<engine::GameObject> crosshairUsable;
    engine::Ref<engine::GameObject> hitMarker;
    engine::Ref<engine::Text> hitPointInfoText;
    engine::Ref<engine::GameObject> useButton;
    engine::Ref<engine::GameObject> fireButton;
    // Seconds the hit marker stays after a hit.
    float hitMarkerTime = 0.25f;

    // Something usable is under the ray: the use button shows, the crosshair changes and a
    // non-empty `info` shows in the info text.
    void showUsable(const std::string& info);
    // Back to the plain crosshair: the use button hides and the info text becomes " " and hides.
    void showPlain();
    void showHit();
    bool usableShown() const { return usable_; }

    void update() override;

private:
    bool usable_ = false;
    float hitLeft_ = 0.0f;

public:
    BOOST_DESCRIBE_CLASS(FpsHud, (engine::Behaviour),
                         (crosshair, crosshairUsable, hitMarker, hitPointInfoText, useButton, fireButton, hitMarkerTime),
                         (), ())
};

}  // namespace kits::fps
