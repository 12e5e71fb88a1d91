#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

namespace game {

class MissionRoute;

// The HUD's pointer along the mission's route: `arrow` turns on screen towards the waypoint the
// bike heads for (straight up is straight ahead), and `distanceText` says how far the finish is
// along the rest of the route. Both, and the pill behind them, hide while no mission route or bike is there.
class RoutePointer : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::Text> distanceText;

    void update() override;

    // Metres from `from` through the route's waypoints, starting at `next`, to its last one.
    static float remainingLength(const MissionRoute& route, glm::vec3 from, int next);

private:
    void show(bool visible);

    engine::Ref<MissionRoute> route_;
    float nextLookup_ = 0.0f;
    // The figure last written, so the text is rebuilt only when it changes.
    long shownMetres_ = -1;

public:
    BOOST_DESCRIBE_CLASS(RoutePointer, (engine::Behaviour), (arrow, distanceText), (), ())
};

}  // namespace game
