#pragma once
#include "app/AutoplayErrand.h"

namespace game {
class Level3_OilShop;
}

namespace app {

// The oil change: at the oil shop the cut-scene runs by itself; when the oil control comes up the
// demo holds it until the bar is full and the bike is back, then rides on from the shop.
class OilShopErrand : public AutoplayErrand {
public:
    Step step(AutoplayHands& hands) override;

    // Simulated seconds a part of the stop may take.
    static constexpr double controlSeconds = 30;
    static constexpr double fillSeconds = 60;

private:
    enum class Stage { Riding, WaitingForTheControl, Filling, Done };

    Step fail(const std::string& why);
    double now(AutoplayHands& hands) const;

    Stage stage_ = Stage::Riding;
    double since_ = 0;
    engine::Ref<engine::GameObject> button_;
};

}  // namespace app
