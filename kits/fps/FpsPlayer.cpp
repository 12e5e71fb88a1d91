/*
 * Tracks hit points and hunger: damage and starvation both lower hit points, and falling below 1
 * brings a single death, after which healing, eating and hunger stop.
 */
#include "kits/fps/FpsPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "kits/fps/FpsHooks.h"

#include <algorithm>

namespace kits::fps {

void FpsPlayer::ApplyDamage(float damage) {
    // Subtracted before the death check, so hit points keep falling after death.
    hitPoints -= damage;
    if (dead_) return;
    // Riding, the player is carried inactive on the bike: knocks hurt without a cry.
    if (damage > 0.0f && hurtSound && hurtSound->isActiveAndEnabled()) hurtSound->play();
    if (hitPoints < 1.0f) die();
}

void FpsPlayer::HealPlayer(float amount) {
    if (dead_) return;
    hitPoints = std::min(hitPoints + amount, maxHitPoints);
}

bool FpsPlayer::Eat(float hunger, float heal) {
    // Full hunger refuses food even when the player is hurt, and FpsFood then leaves the item
    // lying.
    if (dead_ || !usePlayerHunger || hungerPoints >= maxHungerPoints) return false;
    hungerPoints = std::min(hungerPoints + hunger, maxHungerPoints);
    HealPlayer(heal);
    return true;
}

void FpsPlayer::update() {
    if (dead_ || !usePlayerHunger) return;
    const float dt = engine::Time::deltaTime();
    hungerPoints = std::max(hungerPoints - hungerRate * dt, 0.0f);
    if (hungerPoints > 0.0f) return;
    hitPoints -= starvingDamageRate * dt;
    if (hitPoints < 1.0f) die();
}

void FpsPlayer::die() {
    // Set before the hook runs, so damage dealt from inside it cannot start a second death.
    dead_ = true;
    if (deathSound) deathSound->play();
    if (auto& hook = FpsHooks::current().death) hook();
    stopAllRoutines();
}

}  // namespace kits::fps
