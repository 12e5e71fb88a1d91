#pragma once
#include "engine/anim/Animator.h"
#include "game/bike/BikeAnimation.h"

#include <boost/describe/class.hpp>

namespace game {

// Keeps another driver figure's hands and feet on its vehicle, always.
class DriverIk : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    IKPointsClass IKPoints;

    void start() override;
    void onAnimatorIK(int layer) override;

    BOOST_DESCRIBE_CLASS(DriverIk, (engine::Behaviour), (animator, IKPoints), (), ())
};

}  // namespace game
