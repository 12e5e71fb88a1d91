#pragma once
#include "game/scenery/SmoothBlend.h"

namespace game {

// The same breathing loop under the second name the scenes use.
class SmoothBlends : public SmoothBlend {
public:
    BOOST_DESCRIBE_CLASS(SmoothBlends, (SmoothBlend), (), (), ())
};

}  // namespace game
