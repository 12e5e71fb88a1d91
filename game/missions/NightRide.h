#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// On a night mission's "Level" object: the bike's headlight is on from the start, since the
// mission's script leaves it as the scene has it.
class NightRide : public engine::Behaviour {
public:
    void start() override;

    BOOST_DESCRIBE_CLASS(NightRide, (engine::Behaviour), (), (), ())
};

}  // namespace game
