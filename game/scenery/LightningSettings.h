#pragma once
#include "game/scenery/LightningSetting.h"

namespace game {

// The same preset under the second name the scenes use.
class LightningSettings : public LightningSetting {
public:
    BOOST_DESCRIBE_CLASS(LightningSettings, (LightningSetting), (), (), ())
};

}  // namespace game
