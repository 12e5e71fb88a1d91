#pragma once
#include "game/scenery/Animatedwater.h"

namespace game {

// The same scrolling water under the second name the scenes use.
class animatedwater : public Animatedwater {
public:
    BOOST_DESCRIBE_CLASS(animatedwater, (Animatedwater), (), (), ())
};

}  // namespace game
