#pragma once
#include "game/missions/CountGatedMissionVolume.h"

#include <boost/describe/class.hpp>

namespace game {

// The oil shop's volume: on its gated entry it starts the oil change of the mission's
// Level3_OilShop script and removes itself.
class EngineOilFilling : public CountGatedMissionVolume {
public:
    // The marker of this stop; the volume itself does not use it.
    engine::Ref<engine::GameObject> checkPoint;

protected:
    void reached() override;

public:
    BOOST_DESCRIBE_CLASS(EngineOilFilling, (CountGatedMissionVolume), (checkPoint), (), ())
};

}  // namespace game
