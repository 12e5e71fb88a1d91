#pragma once
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

namespace game {

// A slider gauge of engine oil for scenes that show one: it starts at StartOil (at most
// maxRangeofOil) and drains at EngineOilConsumptionRate a second while ReduceEngineOil is called.
class EngineOil : public engine::Behaviour {
public:
    float StartOil = 0.0f;
    float maxRangeofOil = 100.0f;
    float EngineOilConsumptionRate = 0.0f;
    engine::Ref<engine::Slider> EngineOilIndicatorSld;
    engine::Ref<engine::Text> EngineOilIndicatorText;

    void start() override;

    void ReduceEngineOil();

    BOOST_DESCRIBE_CLASS(EngineOil, (engine::Behaviour),
                         (StartOil, maxRangeofOil, EngineOilConsumptionRate, EngineOilIndicatorSld,
                          EngineOilIndicatorText, ReduceEngineOil),
                         (), ())

private:
    void showValue();
};

}  // namespace game
