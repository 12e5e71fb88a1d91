#pragma once
#include "game/missions/CountGatedMissionVolume.h"

#include <boost/describe/class.hpp>

namespace game {

// The camp site of the hurdle mission: the counted arrival hands over to the camp's set-up and
// takes the check point away.
class BuildCampCheckPoint : public CountGatedMissionVolume {
public:
    engine::Ref<engine::GameObject> checkPoint;

protected:
    void reached() override;

public:
    BOOST_DESCRIBE_CLASS(BuildCampCheckPoint, (CountGatedMissionVolume), (checkPoint), (), ())
};

}  // namespace game
