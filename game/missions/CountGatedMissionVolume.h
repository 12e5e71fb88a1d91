#pragma once
#include "game/missions/MissionVolume.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace game {

// A mission volume that counts the player's entries and acts only on the one that brings the
// count to exactly 2: with the default 0 the second entry, with 1 preset in the content the first,
// with 2 or more never.
class CountGatedMissionVolume : public MissionVolume {
public:
    std::int32_t count = 0;

protected:
    bool admit() override;

public:
    BOOST_DESCRIBE_CLASS(CountGatedMissionVolume, (MissionVolume), (count), (), ())
};

}  // namespace game
