#pragma once
#include "game/refuel/PumpArrivalVolume.h"

#include <boost/describe/class.hpp>

namespace game {

// The pump's arrival volume of the gas-station mission (Level2_GasStation): calls its gasFilling.
class GasolineFuelingAtGasStation : public PumpArrivalVolume {
protected:
    const char* missionOperation() const override { return "gasFilling"; }
    float checkPointDelay() const override { return 0.2f; }

public:
    BOOST_DESCRIBE_CLASS(GasolineFuelingAtGasStation, (PumpArrivalVolume), (), (), ())
};

}  // namespace game
