#pragma once
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

namespace game {

// Whether the on-screen build control is held: camps unfold only while it is.
class BuildCampManager : public Singleton<BuildCampManager> {
public:
    bool pressedToBuildCamp = false;

    void PressToBuildCamp();
    void UnPressToBuildCamp();

    BOOST_DESCRIBE_CLASS(BuildCampManager, (Singleton<BuildCampManager>), (pressedToBuildCamp, PressToBuildCamp, UnPressToBuildCamp),
                         (), ())
};

}  // namespace game
