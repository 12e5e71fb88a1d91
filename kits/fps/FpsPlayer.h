#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>

namespace engine {
class AudioSource;
}

namespace kits::fps {

// The first-person player's hit points and hunger. Damage takes hit points down; when they fall
// below 1 the player dies: the death sound plays, the kit's death hook runs once and the player's
// own sequences stop. While hunger is on, `hungerPoints` (100 = fed) drain slowly, and an empty
// stomach costs hit points until the player eats.
class FpsPlayer : public engine::Behaviour {
public:
    float hitPoints = 100.0f;
    float maxHitPoints = 100.0f;
    bool usePlayerHunger = true;
    float hungerPoints = 100.0f;
    float maxHungerPoints = 100.0f;
    // Hunger points lost per second.
    float hungerRate = 0.05f;
    // Hit points lost per second while hunger points are at 0.
    float starvingDamageRate = 0.5f;
    engine::Ref<engine::AudioSource> deathSound;
    engine::Ref<engine::AudioSource> hurtSound;

    void ApplyDamage(float damage);
    void HealPlayer(float amount);
    // Food: accepted only while hunger is on and the player is not full; returns whether it was.
    bool Eat(float hunger, float heal);
    bool isDead() const { return dead_; }

    void update() override;

private:
    void die();

    bool dead_ = false;

public:
    BOOST_DESCRIBE_CLASS(FpsPlayer, (engine::Behaviour),
                         (hitPoints, maxHitPoints, usePlayerHunger, hungerPoints, maxHungerPoints, hungerRate,
                          starvingDamageRate, deathSound, hurtSound, ApplyDamage, HealPlayer),
                         (), ())
};

}  // namespace kits::fps
