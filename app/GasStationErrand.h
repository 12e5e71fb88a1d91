#pragma once
#include "app/AutoplayErrand.h"

#include <glm/vec3.hpp>

namespace game {
class OnFootAutopilot;
}

namespace app {

// A fill-up at the gas station: the cut-scene puts the rider on foot beside the parked bike; the
// demo walks to the nearest pump, takes the nozzle, brings it to the bike's filler, holds the
// meter's fill button and lets go at the order, then rides on once the meter has put the rider
// back on the bike. When no fill starts (a full tank, too little cash) he gets back on by hand.
class GasStationErrand : public AutoplayErrand {
public:
    Step step(AutoplayHands& hands) override;

    // Simulated seconds a part of the stop may take.
    static constexpr double cutSceneSeconds = 30;
    static constexpr double walkSeconds = 40;
    static constexpr double meterSeconds = 60;
    // Fuel units short of the order at which the finger comes off: the needle's reading trails
    // it by one step (about 0.14 units), so this lands on the order or just over it.
    static constexpr float releaseEarly = 0.1f;

private:
    enum class Stage { Riding, CutScene, ToThePump, ToTheBike, Meter, Returning, GettingOn, Done };

    Step riding(AutoplayHands& hands);
    Step toThePump(AutoplayHands& hands);
    Step toTheBike(AutoplayHands& hands);
    Step meter(AutoplayHands& hands);
    Step rideOn(AutoplayHands& hands);
    Step getOnByHand(AutoplayHands& hands, const std::string& why);
    Step fail(const std::string& why);
    void enter(Stage stage, AutoplayHands& hands);
    double elapsed(AutoplayHands& hands) const;

    Stage stage_ = Stage::Riding;
    double since_ = 0;
    engine::Ref<engine::GameObject> parkedBike_;  // the content's, whose pose the ride goes on from
    engine::Ref<engine::GameObject> pump_;
    engine::Ref<engine::GameObject> fillButton_;
    engine::Ref<game::OnFootAutopilot> walker_;
    bool holding_ = false;
    int fillerTries_ = 0;
    float walkerReach_ = 0.4f;  // the walker's own arrive distance, given back at the meter
};

}  // namespace app
