#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// A one-button switch to the gameplay scene.
class PlayGame : public engine::Behaviour {
public:
    void NextPlayScene();

    BOOST_DESCRIBE_CLASS(PlayGame, (engine::Behaviour), (NextPlayScene), (), ())
};

}  // namespace game
