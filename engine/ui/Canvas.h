#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

namespace engine {

// A screen-space UI root. Its rect covers the screen in canvas units: the screen size divided by
// the scale factor, which matches the reference resolution by width and height on a log scale
// (matchWidthOrHeight 0 = by width, 1 = by height, 0.5 = halfway). At 1280 x 720 a canvas unit is
// a pixel. With `expand` the canvas instead takes the smaller of the two ratios, so it is never
// smaller than the reference resolution either way: a layout made for 1280 x 720 keeps its room
// on a portrait phone or a very wide one, and only gains space along one side. Canvases draw by sortingOrder, later ones on top; a canvas inside another one is part
// of the outer canvas.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    bool expand = false;

    float scaleFactor() const;
    bool isRootCanvas() const;
    // Puts a root canvas on the screen: centre, scale and size from the current screen size.
    void place();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(Canvas, (Behaviour), (sortingOrder, referenceResolution, matchWidthOrHeight, expand), (), ())

private:
    friend class LayoutRebuilder;
    LayoutRebuilder::Plan layoutPlan_;
};

}  // namespace engine
