#pragma once
#include "game/missions/MissionVolume.h"

#include <boost/describe/class.hpp>

namespace game {

// The housing colony: the player's arrival starts the passenger's drop-off.
class CheckPlayerReachedToDropStranger : public MissionVolume {
protected:
    void reached() override;

public:
    BOOST_DESCRIBE_CLASS(CheckPlayerReachedToDropStranger, (MissionVolume), (), (), ())
};

}  // namespace game
