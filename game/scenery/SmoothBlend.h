#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// A breathing shape: Phase1 blends one shape of the object's deformable mesh up to a weight,
// phase2 back down to 0, each handing over to the other. The scene starts the loop (an animation
// event or a button calls Phase1).
class SmoothBlend : public engine::Behaviour {
public:
    int blendIndex = 0;
    int blendTo = 0;  // weight, 0 to 100
    float timeToComplete = 0.0f;  // seconds per half cycle

    void Phase1();
    void phase2();

private:
    void blendTowards(float weight, void (SmoothBlend::*next)());

public:
    BOOST_DESCRIBE_CLASS(SmoothBlend, (engine::Behaviour), (blendIndex, blendTo, timeToComplete, Phase1, phase2), (),
                         ())
};

}  // namespace game
