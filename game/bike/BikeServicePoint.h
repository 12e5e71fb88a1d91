#pragma once
#include "engine/core/Component.h"
#include "game/bike/BikeHandler.h"

#include <boost/describe/class.hpp>

namespace game {

// The tank cap or the oil filler of the parked bike, as the on-foot player's use control finds
// them: used with the matching can in hand, it starts that pour on the bike's handler. The pump's
// nozzle starts its own fill when it touches the filler.
class BikeServicePoint : public engine::Behaviour {
public:
    engine::Ref<BikeHandler> bikeHandler;
    // The oil filler; otherwise the tank cap.
    bool engineOil = false;

    void ActivateObject();

    BOOST_DESCRIBE_CLASS(BikeServicePoint, (engine::Behaviour), (bikeHandler, engineOil, ActivateObject), (), ())

private:
    bool carrying(int can) const;
};

}  // namespace game
