#pragma once
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

namespace game {

// A slider gauge of fuel for scenes that show one: it starts at StartFuel (at most maxFuel) and
// drains at fuelConsumptionRate a second while ReduceFuel is called.
class FuelSystem : public engine::Behaviour {
public:
    float StartFuel = 0.0f;
    float maxFuel = 100.0f;
    float fuelConsumptionRate = 0.0f;
    engine::Ref<engine::Slider> fuelIndicatorSld;
    engine::Ref<engine::Text> fuelIndicatorText;

    void start() override;

    void ReduceFuel();

    BOOST_DESCRIBE_CLASS(FuelSystem, (engine::Behaviour),
                         (StartFuel, maxFuel, fuelConsumptionRate, fuelIndicatorSld, fuelIndicatorText, ReduceFuel), (),
                         ())

private:
    void showValue();
};

}  // namespace game
