/*
 * Holds the text references and the shared progress fraction of a panel that animates itself once
 * it is enabled.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

namespace game {

// The success panel: counts its percentage to 100 and its cash to 50 while a circle spins.
class LevelCompletion : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelAnimCircleMov;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> cashText;
    // Elapsed share of duration; enabling the panel again does not reset it.
    float lerp = 0.0f;
    // Seconds the count takes; used as a divisor, so it must not be zero.
    float duration = 2.0f;
    int currentCash = 0;
    int cashEarned = 0;
    int cashValue = 0;
    int currentXP = 0;
    int xPValue = 0;
    int xPEarned = 10;

    void onEnable() override;
    void update() override;
    void fixedUpdate() override;

private:
    // Set by the first onEnable, which makes later ones skip the HUD setup.
    bool shown_ = false;

public:
    BOOST_DESCRIBE_CLASS(LevelCompletion, (engine::Behaviour),
                         (levelAnimCircleMov, progressText, cashText, lerp, duration, currentCash, cashEarned,
                          cashValue, currentXP, xPValue, xPEarned),
                         (), ())
};

}  // namespace game
