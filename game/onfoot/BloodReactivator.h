#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// On the one shared blood effect: every hit moves it and starts its particles over.
class BloodReactivator : public engine::Behaviour {
public:
    void PlayBlood();

    BOOST_DESCRIBE_CLASS(BloodReactivator, (engine::Behaviour), (PlayBlood), (), ())
};

}  // namespace game
