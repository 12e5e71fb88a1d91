#pragma once
#include "game/missions/MissionVolume.h"

#include <boost/describe/class.hpp>

namespace game {

// At the edge of the hunting ground: the rider parks and goes on on foot.
class CheckPlayerReachedForHuntingAnAnimal : public MissionVolume {
protected:
    void reached() override;

public:
    BOOST_DESCRIBE_CLASS(CheckPlayerReachedForHuntingAnAnimal, (MissionVolume), (), (), ())
};

}  // namespace game
