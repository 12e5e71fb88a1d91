#pragma once
#include "engine/core/Component.h"
#include "engine/physics/WheelCollider.h"
#include "game/bike/Skidmarks.h"

#include <boost/describe/class.hpp>

namespace game {

// Lays a mark point each physics step while its wheel slides sideways.
class WheelSkidmarks : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> skidCaller;
    float startSlipValue = 0.4f;
    engine::Ref<Skidmarks> skidmarks;
    int lastSkidmark = -1;
    engine::Ref<engine::WheelCollider> wheel_col;

    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(WheelSkidmarks, (engine::Behaviour),
                         (skidCaller, startSlipValue, skidmarks, lastSkidmark, wheel_col), (), ())
};

}  // namespace game
