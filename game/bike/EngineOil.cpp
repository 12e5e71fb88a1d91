#include "game/bike/EngineOil.h"

#include "engine/core/Time.h"
#include "engine/math/NumberFormat.h"

#include <algorithm>

namespace game {

void EngineOil::start() {
    StartOil = std::min(StartOil, maxRangeofOil);
    if (EngineOilIndicatorSld) EngineOilIndicatorSld->maxValue = maxRangeofOil;
    showValue();
}

// A reading below empty is shown once as it is before the gauge rests at 0.
void EngineOil::ReduceEngineOil() {
    StartOil -= engine::Time::deltaTime() * EngineOilConsumptionRate;
    showValue();
    if (StartOil < 0.0f) StartOil = 0.0f;
}

void EngineOil::showValue() {
    if (EngineOilIndicatorSld) EngineOilIndicatorSld->setValue(StartOil);
    if (EngineOilIndicatorText) EngineOilIndicatorText->text = engine::NumberFormat::formatFixed(StartOil, 0);
}

}  // namespace game
