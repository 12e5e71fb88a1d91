#pragma once
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

namespace game {

// The press-to-fill oil control: held, the bike being serviced pours oil each physics step.
class EngineOilManager : public Singleton<EngineOilManager> {
public:
    bool tapToFillEngineOil = false;

    void PressToFillEngineOil();
    void UnPressToFillEngineOil();

    BOOST_DESCRIBE_CLASS(EngineOilManager, (Singleton<EngineOilManager>),
                         (tapToFillEngineOil, PressToFillEngineOil, UnPressToFillEngineOil), (), ())
};

}  // namespace game
