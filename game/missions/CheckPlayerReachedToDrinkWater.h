#pragma once
#include "game/missions/CountGatedMissionVolume.h"

#include <boost/describe/class.hpp>

namespace game {

// The water point: the counted arrival starts the drinking.
class CheckPlayerReachedToDrinkWater : public CountGatedMissionVolume {
public:
    // Kept for the content; the volume removes itself.
    engine::Ref<engine::GameObject> checkPoint;

protected:
    void reached() override;

public:
    BOOST_DESCRIBE_CLASS(CheckPlayerReachedToDrinkWater, (CountGatedMissionVolume), (checkPoint), (), ())
};

}  // namespace game
