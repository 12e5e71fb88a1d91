#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace game {

// The first ride: no task, reaching the goal wins. A player who has never completed a mission is
// offered the choice of controls (after an interstitial ad, when ads are on) before riding off.
class Level1_Start : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bikeStartPosition;

    void start() override;

private:
    // Waits for the scene's other start-ups, which set the time scale, so that the choice holds the game.
    engine::Routine offerControlsToNewPlayer();

    engine::Ref<engine::GameObject> playerBike;
    std::int32_t checkUserisPlayingFirstTime = 0;

public:
    BOOST_DESCRIBE_CLASS(Level1_Start, (engine::Behaviour), (bikeStartPosition), (), ())
};

}  // namespace game
