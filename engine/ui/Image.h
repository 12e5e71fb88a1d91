#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <string>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
BOOST_DESCRIBE_ENUM(FillMethod, Horizontal, Vertical, Radial360)

// A sprite (or a plain rect in its colour when it has none), shown up to its fill amount.
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left.
class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1, so a bar is full from its maximum on and empty at 0 or below.
    void setFillAmount(float amount);
    // Sets the sprite by resource name. A missing one is logged and the image shows nothing until
    // it gets a sprite again.
    bool loadSprite(const std::string& name);
    bool showsNothing() const { return !sprite && !missingSprite_.empty(); }

private:
    float fillAmount_ = 1.0f;
    std::string missingSprite_;

public:
    BOOST_DESCRIBE_CLASS(Image, (Graphic), (sprite, fillMethod, fillOrigin, fillClockwise), (), ())
};

}  // namespace engine
