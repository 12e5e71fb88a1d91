#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace game {

// Draws the eye to an image (or a world-space quad) by pulsing its alpha between the two glow
// values while the object is active.
class UiPanelHighLighter : public engine::Behaviour {
public:
    float glowMaxValue = 0.7f;
    float glowMinValue = 0.0f;
    // Its red, green and blue are shown; the alpha is the pulse.
    engine::Color color;
    // The current alpha.
    float value = 0.0f;
    engine::Ref<engine::Image> img;
    // The world-space stand-in for a sprite: a renderer whose colour the pulse sets.
    engine::Ref<engine::MeshRenderer> sr;
    bool sprite = false;

    void onEnable() override;

private:
    engine::Routine glow();
    void apply();
    void takeOwnMaterial();

    // The quad's own material, so the pulse does not tint every renderer that shares the original.
    std::shared_ptr<engine::Material> ownMaterial_;

public:
    BOOST_DESCRIBE_CLASS(UiPanelHighLighter, (engine::Behaviour),
                         (glowMaxValue, glowMinValue, color, value, img, sr, sprite), (), ())
};

}  // namespace game
