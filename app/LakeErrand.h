#pragma once
#include "app/AutoplayErrand.h"

#include <glm/vec3.hpp>

#include <memory>

namespace app {

// A mission lost in the lake: the rider rides the lanes to the nearest place where a road at
// ground level passes the water, leaves the road there on the side of his lane, clear of the
// bridge's banks, and rides into the lake. A stop the mission makes first on the way (a fill-up
// on a dead-end road) is played by the mission's own errand.
class LakeErrand : public AutoplayErrand {
public:
    explicit LakeErrand(std::unique_ptr<AutoplayErrand> onTheWay);
    Step step(AutoplayHands& hands) override;

    // Speedometer units off the road.
    static constexpr float intoTheWaterSpeed = 30.0f;

private:
    bool planShore(AutoplayHands& hands);

    std::unique_ptr<AutoplayErrand> onTheWay_;
    bool inTheWater_ = false;
    bool turning_ = false;  // the way to the shore starts with a U-turn
    int plan_ = -1;  // the rider's way this errand gave him
    glm::vec3 water_{0.0f};
};

}  // namespace app
