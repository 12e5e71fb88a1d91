#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <boost/describe/class.hpp>

namespace game {

// The wrong-way warning: every step the bike getting farther from its destination than in the
// step before counts as riding the wrong way, and above walking pace the HUD's warning panel
// shows it until the level is complete.
class WrongDirMechanism : public engine::Behaviour {
public:
    bool isBikeWrongWay = false;
    // The closest distance to the destination seen so far.
    float dist = 0.0f;
    // Where the rider is meant to go; set in the scene and by the mission scripts.
    engine::Ref<engine::Transform> destination;

    void fixedUpdate() override;
    // True when the bike is now farther from the destination than at the last check.
    bool CheckDirection();

    BOOST_DESCRIBE_CLASS(WrongDirMechanism, (engine::Behaviour), (isBikeWrongWay, dist, destination, CheckDirection), (),
                         ())
};

}  // namespace game
