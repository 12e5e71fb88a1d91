/*
 * Runs weapon switching and firing from a few shared values. A switch is a routine that spans
 * several frames; while switch_ runs, firing and dropping are blocked. The trigger methods only
 * set a flag, and update turns it into shots when the cooldown has run out. Each shot takes a
 * round, then goes to the instant or the projectile path, both aiming along aimTransform, or this
 * object's own transform if none is set. Rest poses are stored before any model is moved, since
 * all lowering is measured from them.
 */
#include "kits/fps/FpsWeapons.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsHud.h"
#include "kits/fps/FpsProjectile.h"
#include "kits/fps/FpsWeapon.h"

#include <algorithm>

namespace kits::fps {

namespace {

// Lowers (or raises) a weapon model by `drop` × its away distance below where it rests.
void poseWeapon(FpsWeapon& weapon, glm::vec3 rest, float drop) {
    // A drop of 0 is the rest pose and 1 is fully away: with awayDrop 0.35, a drop of 0.4 puts the
    // model 0.14 below rest.
    weapon.transform().setLocalPosition(rest - glm::vec3(0.0f, weapon.awayDrop * drop, 0.0f));
}

}  // namespace

// Null for a number outside the list and for an empty entry alike, so callers need one check.
FpsWeapon* FpsWeapons::weapon(int number) const {
    if (number < 0 || number >= static_cast<int>(weaponOrder.size())) return nullptr;
    return weaponOrder[static_cast<std::size_t>(number)].get();
}

void FpsWeapons::start() {
    if (!hud) hud = engine::GameObject::findObjectOfType<FpsHud>(true);
    // A switch begun before start shows its own weapon; showing the current one here would disturb
    // it.
    if (!switch_.running()) showOnly(currentWeapon);
}

void FpsWeapons::rememberRestPoses() {
    // Poses are read again only when the list's size changes. Reading them during a switch would
    // store a lowered pose as the rest pose.
    if (rest_.size() == weaponOrder.size()) return;
    rest_.clear();
    for (const auto& w : weaponOrder) rest_.push_back(w ? w->transform().localPosition() : glm::vec3(0.0f));
}

void FpsWeapons::showOnly(int weaponNumber) {
    rememberRestPoses();
    for (std::size_t i = 0; i < weaponOrder.size(); ++i) {
        const auto& w = weaponOrder[i];
        if (!w) continue;
        const bool inHand = static_cast<int>(i) == weaponNumber;
        // Resets every model, as a switch that was cut short may have left one lowered.
        if (i < rest_.size()) poseWeapon(*w, rest_[i], 0.0f);
        w->gameObject().setActive(inHand);
    }
}

void FpsWeapons::selectWeaponLocaly(int weaponNumber) {
    if (!weapon(weaponNumber)) {
        engine::logError("{}: weapon number {} is not in its list of {} weapons", describe(), weaponNumber,
                         weaponOrder.size());
        return;
    }
    // A new request replaces a running switch instead of waiting for it. The trigger is dropped
    // too, so firing needs a fresh press after the switch.
    if (switch_.running()) stopRoutine(switch_);
    triggerHeld_ = false;
    switch_ = startRoutine(switchTo(weaponNumber));
}

// Expects a number already checked by selectWeaponLocaly, as it uses it as an index and
// dereferences the weapon without testing.
engine::Routine FpsWeapons::switchTo(int weaponNumber) {
    rememberRestPoses();
    FpsWeapon* away = inHand();
    // Putting away is skipped when the same weapon is chosen again, or when an interrupted switch
    // has already hidden it.
    if (away && currentWeapon != weaponNumber && away->gameObject().activeSelf()) {
        const glm::vec3 rest = rest_[static_cast<std::size_t>(currentWeapon)];
        // A putAwayTime of 0 skips the loop, and with it the division by that time.
        for (float t = 0.0f; t < away->putAwayTime; t += engine::Time::deltaTime()) {
            poseWeapon(*away, rest, t / away->putAwayTime);
            co_await engine::WaitForNextFrame{};
        }
        poseWeapon(*away, rest, 0.0f);
        away->gameObject().setActive(false);
    }
    if (switchDelay > 0.0f) co_await engine::WaitForSeconds{switchDelay};
    // The number changes only after the old weapon is away, so a switch stopped earlier still has
    // the old weapon as current.
    currentWeapon = weaponNumber;
    showOnly(weaponNumber);
    FpsWeapon& drawn = *inHand();
    const glm::vec3 rest = rest_[static_cast<std::size_t>(weaponNumber)];
    for (float t = 0.0f; t < drawn.drawTime; t += engine::Time::deltaTime()) {
        // Runs from fully lowered to rest: with drawTime 0.3, after 0.15 seconds the drop is 0.5.
        poseWeapon(drawn, rest, 1.0f - t / drawn.drawTime);
        co_await engine::WaitForNextFrame{};
    }
    poseWeapon(drawn, rest, 0.0f);
    if (auto& hook = FpsHooks::current().weaponSwitchEnded) hook();
}

// Tries each number once, ending at the current one. With four weapons, number 2 in hand and 3 not
// owned, it tries 3, then (2 + 2) % 4 = 0 and takes the empty hands. An empty list never enters
// the loop, so there is no modulo by zero.
void FpsWeapons::NextWeapon() {
    const int count = static_cast<int>(weaponOrder.size());
    for (int step = 1; step <= count; ++step) {
        const int n = (currentWeapon + step) % count;
        FpsWeapon* w = weapon(n);
        if (w && (n == 0 || w->owned)) {
            if (n != currentWeapon) selectWeaponLocaly(n);
            return;
        }
    }
}

void FpsWeapons::FirePress() { triggerHeld_ = true; }

void FpsWeapons::FireRelease() { triggerHeld_ = false; }

void FpsWeapons::DropThrow() {
    if (currentWeapon != 0 || switch_.running()) return;
    if (auto& hook = FpsHooks::current().drop) hook();
}

void FpsWeapons::update() {
    // Counts down even while the trigger is up or a switch runs. A held trigger fires again each
    // time it reaches 0.
    cooldown_ = std::max(cooldown_ - engine::Time::deltaTime(), 0.0f);
    if (!triggerHeld_ || cooldown_ > 0.0f || switch_.running()) return;
    FpsWeapon* w = inHand();
    if (!w || w->weaponType == WeaponType::EmptyHands) return;
    fire(*w);
}

void FpsWeapons::onDisable() {
    triggerHeld_ = false;
    if (switch_.running()) stopRoutine(switch_);
}

void FpsWeapons::fire(FpsWeapon& w) {
    // Set before the ammo check, so an empty weapon also waits out fireRate between tries.
    cooldown_ = w.fireRate;
    if (w.ammo <= 0) return;
    w.ammo -= 1;
    if (w.muzzleFlash) w.muzzleFlash->emit(8);
    if (w.fireSound) w.fireSound->play();
    if (w.weaponType == WeaponType::Instant) fireInstant(w);
    else fireProjectile(w);
}

void FpsWeapons::fireInstant(FpsWeapon& w) {
    const engine::Transform& aim = aimTransform ? *aimTransform : transform();
    // The shot starts inside the player's own capsule, whose layer it never hits.
    const int mask = playerObj ? w.hitMask & ~(1 << playerObj->layer) : w.hitMask;
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(aim.position(), aim.forward(), hit, w.range, mask,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    if (w.impactTemplate) {
        // Placed 0.01 off the surface along its normal, so a flat effect doesn't coincide with the
        // surface.
        auto impact = engine::Object::instantiate(w.impactTemplate, hit.point + hit.normal * 0.01f,
                                                  engine::Rotation::lookRotation(hit.normal));
        impact->setActive(true);
        engine::Object::destroy(impact, 2.0f);
    }
    // The impact above appears on whatever was hit; the marker and damage are for the damage layer
    // alone.
    if (!hit.gameObject || hit.gameObject->layer != FpsProjectile::kDamageLayer) return;
    if (hud) hud->showHit();
    if (auto& hook = FpsHooks::current().damage) hook(*hit.gameObject, hit.point, static_cast<int>(w.damage), true);
}

void FpsWeapons::fireProjectile(FpsWeapon& w) {
    if (!w.projectileTemplate) {
        engine::logError("{}: the projectile weapon {} has no projectile", describe(), w.gameObject().name);
        return;
    }
    const engine::Transform& aim = aimTransform ? *aimTransform : transform();
    // Without a muzzle the shot starts half a unit ahead of the aim point. The muzzle sets only
    // the start: direction comes from the aim.
    const glm::vec3 from = w.muzzle ? w.muzzle->position() : aim.position() + aim.forward() * 0.5f;
    auto shot = engine::Object::instantiate(w.projectileTemplate, from, aim.rotation());
    shot->setActive(true);
    auto projectile = shot->getComponent<FpsProjectile>();
    if (!projectile) {
        engine::logError("{}: the projectile of {} has no FpsProjectile", describe(), w.gameObject().name);
        engine::Object::destroy(shot);
        return;
    }
    // The weapon's damage replaces the template's own value.
    projectile->damage = w.damage;
    projectile->hud = hud;
    projectile->launch(aim.forward() * w.projectileSpeed, playerObj);
}

}  // namespace kits::fps
