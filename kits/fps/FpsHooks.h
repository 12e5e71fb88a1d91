#pragma once
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace kits::fps {

// The places where the kit calls into the game. The game installs them at start-up; an empty hook
// does nothing, so the kit runs on its own in tests and tools.
struct FpsHooks {
    // The use action, after "PickUpItem" and "ActivateObject" went up the hit object's hierarchy:
    // the game mounts the bike when the target carries its bike handler.
    std::function<void(engine::GameObject& target)> used;
    // What the crosshair's info text shows while `aimed` (tagged "Usable") is under the ray; an
    // empty text hides it.
    std::function<std::string(engine::GameObject& aimed)> aimInfo;
    // Whether `aimed` gets its outline highlight while under the ray; unset: always.
    std::function<bool(engine::GameObject& aimed)> outlines;
    // The last step of every weapon switch, once the new weapon is in hand.
    std::function<void()> weaponSwitchEnded;
    // The drop/throw input with the empty hands (weapon 0) in hand.
    std::function<void()> drop;
    // A projectile reached a character on the damage layer, before its damage is applied.
    std::function<void(engine::GameObject& hit)> projectileHit;
    // A weapon's damage to a character on the damage layer (projectile or instant hit).
    std::function<void(engine::GameObject& hit, glm::vec3 point, int damage, bool isGun)> damage;
    // The player's hit points fell below 1; runs once.
    std::function<void()> death;
    // A food pick-up that is removed on use was eaten.
    std::function<void()> consumablePicked;

    static FpsHooks& current();
    // Back to no hooks at all (tests).
    static void reset();
};

}  // namespace kits::fps
