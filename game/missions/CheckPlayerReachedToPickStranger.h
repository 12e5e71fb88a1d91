#pragma once
#include "game/missions/MissionVolume.h"

#include <boost/describe/class.hpp>

namespace game {

// The bus stop: the player's arrival starts the passenger's pick-up.
class CheckPlayerReachedToPickStranger : public MissionVolume {
protected:
    void reached() override;

public:
    BOOST_DESCRIBE_CLASS(CheckPlayerReachedToPickStranger, (MissionVolume), (), (), ())
};

}  // namespace game
