#pragma once
#include "app/AutoplayErrand.h"

namespace app {

// The hurdle mission's stop at the camp site: once the build control shows, the demo holds it
// down until the camp stands and the bike comes back.
class CampBuildErrand : public AutoplayErrand {
public:
    Step step(AutoplayHands& hands) override;

private:
    engine::Ref<engine::GameObject> holding_;
};

}  // namespace app
