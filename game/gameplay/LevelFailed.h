#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

namespace game {

// The failure panel: credits the payout shown on it once, then counts its percentage to 15.
class LevelFailed : public engine::Behaviour {
public:
    engine::Ref<engine::Text> progressText;
    float lerp = 0.0f;
    float duration = 1.5f;
    int currentCash = 0;
    int cashEarned = 0;
    int value = 0;

    void onEnable() override;
    void update() override;

private:
    bool shown_ = false;

public:
    BOOST_DESCRIBE_CLASS(LevelFailed, (engine::Behaviour),
                         (progressText, lerp, duration, currentCash, cashEarned, value), (), ())
};

}  // namespace game
