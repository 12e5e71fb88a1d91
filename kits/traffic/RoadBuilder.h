#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/traffic/RoadNetwork.h"

#include <boost/describe/class.hpp>

namespace kits::traffic {

// Paves the network when its object wakes: one child per road (a strip mesh along its centre
// line and the matching static collider) and one per junction, all tagged "street" so the bike
// reads them as road. The network's coordinates are taken in this object's space.
class RoadBuilder : public engine::Behaviour {
public:
    engine::Ref<RoadNetwork> network;
    // Lift of the junction plates over the roads, so the two never flicker into each other.
    float junctionLift = 0.01f;

    void awake() override;

    BOOST_DESCRIBE_CLASS(RoadBuilder, (engine::Behaviour), (network, junctionLift), (), ())

private:
    void paveRoad(const Road& road);
    void paveJunction(const Junction& junction);
};

}  // namespace kits::traffic
