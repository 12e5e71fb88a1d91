#include "kits/fps/FpsPlayer.h"

#include <utility>

namespace kits::fps {

namespace {
std::function<void()>& deathHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void FpsPlayer::setDeathHook(std::function<void()> hook) { deathHook() = std::move(hook); }

void FpsPlayer::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (dead_ || hitPoints > 0.0f) return;
    dead_ = true;
    if (deathHook()) deathHook()();
}

}  // namespace kits::fps
