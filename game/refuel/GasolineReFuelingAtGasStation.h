#pragma once
#include "game/refuel/PumpArrivalVolume.h"

#include <boost/describe/class.hpp>

namespace game {

// The pump's arrival volume of the refilling mission (Level7_GasRefilling): calls its gasRefueling.
class GasolineReFuelingAtGasStation : public PumpArrivalVolume {
protected:
    const char* missionOperation() const override { return "gasRefueling"; }
    float checkPointDelay() const override { return 2.0f; }

public:
    BOOST_DESCRIBE_CLASS(GasolineReFuelingAtGasStation, (PumpArrivalVolume), (), (), ())
};

}  // namespace game
