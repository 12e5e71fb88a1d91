#include "game/bike/FuelSystem.h"

#include "engine/core/Time.h"
#include "engine/math/NumberFormat.h"

#include <algorithm>

namespace game {

void FuelSystem::start() {
    StartFuel = std::min(StartFuel, maxFuel);
    if (fuelIndicatorSld) fuelIndicatorSld->maxValue = maxFuel;
    showValue();
}

// A reading below empty is shown once as it is before the gauge rests at 0.
void FuelSystem::ReduceFuel() {
    StartFuel -= engine::Time::deltaTime() * fuelConsumptionRate;
    showValue();
    if (StartFuel < 0.0f) StartFuel = 0.0f;
}

void FuelSystem::showValue() {
    if (fuelIndicatorSld) fuelIndicatorSld->setValue(StartFuel);
    if (fuelIndicatorText) fuelIndicatorText->text = engine::NumberFormat::formatFixed(StartFuel, 0);
}

}  // namespace game
