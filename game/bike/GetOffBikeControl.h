#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// The bike HUD's "get off" control: the button shows while the ridden bike stands still, and the
// F key (a gamepad's Y button) does what it does, through BikeManager.GetOutofBike.
class GetOffBikeControl : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> getOffButton;
    // Below this speed (km/h) the bike counts as standing.
    float standingSpeed = 2.0f;

    void update() override;

private:
    bool bikeStandsStill() const;

public:
    BOOST_DESCRIBE_CLASS(GetOffBikeControl, (engine::Behaviour), (getOffButton, standingSpeed), (), ())
};

}  // namespace game
