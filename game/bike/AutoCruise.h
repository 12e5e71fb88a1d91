#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

class BikeCamera;

// What the auto layout does with its engine: while the engine runs the bike rides forward by itself
// at a steady cruise, through the same control entry point as the forward pedal. The pedal is full
// below the cruise and eases off as the speedometer nears it, so the bike settles just under
// cruiseSpeed; the player steers, and the brake lifts the pedal while it is held. Stopping the
// engine (its button, or a mission taking control of the bike) ends the cruise.
class AutoCruise : public engine::Behaviour {
public:
    engine::Ref<BikeCamera> bikeCamera;
    // The speedometer figure the cruise holds.
    float cruiseSpeed = 45.0f;
    // Below the cruise by this much, the pedal is full.
    float easeBand = 10.0f;

    void update() override;

private:
    float sent_ = 0.0f;

public:
    BOOST_DESCRIBE_CLASS(AutoCruise, (engine::Behaviour), (bikeCamera, cruiseSpeed, easeBand), (), ())
};

}  // namespace game
