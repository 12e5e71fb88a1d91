#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

#include <functional>

namespace kits::fps {

// The first-person player's hit points. Damage takes them down; the first time they reach 0 the
// player dies and the death hook the game installed runs once.
class FpsPlayer : public engine::Behaviour {
public:
    float hitPoints = 100.0f;
    float maxHitPoints = 100.0f;

    void ApplyDamage(float damage);
    bool isDead() const { return dead_; }

    // The game's reaction to the player's death; empty runs nothing.
    static void setDeathHook(std::function<void()> hook);

private:
    bool dead_ = false;

public:
    BOOST_DESCRIBE_CLASS(FpsPlayer, (engine::Behaviour), (hitPoints, maxHitPoints, ApplyDamage), (), ())
};

}  // namespace kits::fps
