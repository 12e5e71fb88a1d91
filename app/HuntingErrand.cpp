#include "app/HuntingErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ReferenceManager.h"
#include "game/onfoot/AnimalAI.h"
#include "game/onfoot/AnimalDamageGive.h"
#include "game/onfoot/OnFootAutopilot.h"
#include "kits/fps/FpsFood.h"
#include "kits/fps/FpsProjectile.h"
#include "kits/fps/FpsWeapons.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <limits>

namespace app {
namespace {

// A deer bolts when the hunter comes within 9 m: he shoots from a little further off, and closer
// only when his darts keep missing (trees in the way).
constexpr float kShootingDistance = 11.0f;
constexpr float kCloseShootingDistance = 6.0f;
constexpr int kMissesBeforeCloser = 3;
// A boar this close and charging is fought off before the deer is hunted on.
constexpr float kFightDistance = 13.0f;
constexpr double kHuntSeconds = 300.0;
constexpr double kMeatSeconds = 8.0;
// A walk to the meat that has not got there in this long is held up (a trunk or a rock in the
// way): the hunter steps aside, alternately left and right, and tries again from there.
constexpr double kMeatWalkSeconds = 12.0;
constexpr double kDetourSeconds = 4.0;
constexpr float kDetourMetres = 6.0f;
constexpr double kMountSeconds = 90.0;
// How often a walk towards a moving animal is aimed again.
constexpr double kReorderSeconds = 0.5;
// A boar's tusks hurt at each new touch: the hunter steps up to it and back, by turns.
constexpr double kStepSeconds = 0.8;
constexpr float kStepBackMetres = 3.0f;
constexpr float kAmongBoars = 5.0f;

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec3(a.x - b.x, 0.0f, a.z - b.z)); }

// The quarry: an animal with a part tagged "Deer" (its body).
bool hasPartTagged(const game::AnimalAI& animal, const std::string& tag) {
    for (const auto& part : animal.gameObject().getComponentsInChildren<engine::Transform>())
        if (part->gameObject().compareTag(tag)) return true;
    return false;
}

bool isDeer(const game::AnimalAI& animal) { return hasPartTagged(animal, "Deer"); }

// A boar: its jaws hurt the hunter (the only animal with an AnimalDamageGive).
bool isBoar(const game::AnimalAI& animal) { return !animal.gameObject().getComponentsInChildren<game::AnimalDamageGive>().empty(); }

// What the darts aim at: the part of the animal that the weapons hurt.
engine::Ref<engine::GameObject> target(const game::AnimalAI& animal) {
    for (const auto& part : animal.gameObject().getComponentsInChildren<engine::Transform>()) {
        if (part->gameObject().layer == kits::fps::FpsProjectile::kDamageLayer) return part->gameObject().self();
    }
    return animal.gameObject().self();
}

double now() { return engine::Time::time(); }

}  // namespace

AutoplayErrand::Step HuntingErrand::step(AutoplayHands& hands) {
    switch (phase_) {
        case Phase::Riding: return ride(hands);
        case Phase::Hunting: return hunt(hands);
        case Phase::Eating: return eat(hands);
        case Phase::Mounting: return mount(hands);
        case Phase::Done: return Step::Ride;
    }
    return Step::Ride;
}

bool HuntingErrand::onFoot() const {
    auto refs = game::ReferenceManager::Instance();
    return refs && refs->FpsPlayer && refs->FpsPlayer->activeInHierarchy() && refs->playerBike &&
           !refs->playerBike->activeSelf();
}

glm::vec3 HuntingErrand::feet() const {
    auto refs = game::ReferenceManager::Instance();
    return refs && refs->FpsPlayer ? refs->FpsPlayer->transform().position() : glm::vec3(0.0f);
}

AutoplayErrand::Step HuntingErrand::ride(AutoplayHands& hands) {
    if (!onFoot()) return Step::Ride;
    pilot_ = engine::GameObject::findObjectOfType<game::OnFootAutopilot>();
    if (!pilot_) pilot_ = engine::GameObject::create("OnFootAutopilot")->addComponent<game::OnFootAutopilot>();
    pilot_->run = true;
    phase_ = Phase::Hunting;
    phaseSince_ = now();
    hands.say("parked at the hunting ground, hunting on foot");
    return Step::Busy;
}

AutoplayErrand::Step HuntingErrand::giveUp(const std::string& why) {
    failure = why;
    if (pilot_) pilot_->stop();
    return Step::Failed;
}

engine::Ref<game::AnimalAI> HuntingErrand::nearestDeer() const { return nearestOf(true, false); }

engine::Ref<game::AnimalAI> HuntingErrand::nearestOf(bool deer, bool boarsOnly) const {
    engine::Ref<game::AnimalAI> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& animal : engine::GameObject::findObjectsOfType<game::AnimalAI>()) {
        if (animal->_isDie || isDeer(*animal) != deer || (boarsOnly && !isBoar(*animal))) continue;
        const float d = flatDistance(animal->transform().position(), feet());
        if (d >= bestDistance) continue;
        bestDistance = d;
        best = animal;
    }
    return best;
}

engine::Ref<game::AnimalAI> HuntingErrand::chargingBoar() const {
    for (const auto& animal : engine::GameObject::findObjectsOfType<game::AnimalAI>()) {
        if (animal->_isDie || animal->_animalBehaviour != game::AnimalBehaviour::Attacking || !animal->playerInRange) continue;
        if (flatDistance(animal->transform().position(), feet()) < kFightDistance) return animal;
    }
    return {};
}

void HuntingErrand::fireAt(const engine::Ref<game::AnimalAI>& animal) {
    shotAt_ = animal;
    healthBeforeShot_ = animal->health;
    pilot_->fireAt(target(*animal), 1);
}

AutoplayErrand::Step HuntingErrand::hunt(AutoplayHands& hands) {
    if (now() - phaseSince_ > kHuntSeconds) return giveUp(fmt::format("no quarry down after {} s on foot", kHuntSeconds));
    if (!pilot_) return giveUp("the on-foot autopilot is gone");
    if (quarryKind_ == Quarry::GoredByBoars) return offerHunter(hands);
    if (quarry_ && quarry_->_isDie) {
        fallenAt_ = quarry_->transform().position();
        hands.say(quarryKind_ == Quarry::Deer ? "deer down" : fmt::format("{} down, not a deer", quarry_->gameObject().name));
        pilot_->stop();
        phase_ = Phase::Eating;
        phaseSince_ = now();
        return Step::Busy;
    }
    if (pilot_->busy() && shotAt_) return Step::Busy;  // a dart on its way
    if (shotAt_) {
        if (shotAt_ == quarry_ && shotAt_->health == healthBeforeShot_) ++misses_;
        shotAt_ = {};
    }
    auto refs = game::ReferenceManager::Instance();
    auto weapons = refs && refs->fpsWeapons ? refs->fpsWeapons->getComponent<kits::fps::FpsWeapons>()
                                            : engine::Ref<kits::fps::FpsWeapons>();
    if (!weapons) return giveUp("the hunter has no weapons");
    if (weapons->switching()) return Step::Busy;
    // A kill puts the weapon away; the next-weapon control draws the blow gun again.
    if (weapons->currentWeapon == 0) {
        weapons->NextWeapon();
        return Step::Busy;
    }
    if (auto boar = chargingBoar()) {
        if (boar != fought_) hands.say("a boar charges, fighting it off");
        fought_ = boar;
        fireAt(boar);
        return Step::Busy;
    }
    if (!quarry_ || quarry_->_isDie) quarry_ = nearestOf(quarryKind_ == Quarry::Deer, false);
    if (!quarry_) return giveUp(quarryKind_ == Quarry::Deer ? "there is no deer left on the hunting ground"
                                                            : "there is no animal but deer on the hunting ground");
    const float reach = misses_ >= kMissesBeforeCloser ? kCloseShootingDistance : kShootingDistance;
    if (flatDistance(quarry_->transform().position(), feet()) <= reach) {
        fireAt(quarry_);
        return Step::Busy;
    }
    if (!pilot_->busy() || now() >= nextOrder_) {
        pilot_->walkTo(quarry_->transform().position());
        nextOrder_ = now() + kReorderSeconds;
    }
    return Step::Busy;
}

// The hunter walks up to the nearest boar and back, by turns, and fires no dart, until the
// boars have gored him to death and the game is over.
AutoplayErrand::Step HuntingErrand::offerHunter(AutoplayHands& hands) {
    if (now() < nextOrder_) return Step::Busy;
    const auto boar = nearestOf(false, true);
    if (!boar) return giveUp("there is no boar on the hunting ground");
    if (boar != fought_) hands.say(fmt::format("walking up to {}, unarmed", boar->gameObject().name));
    fought_ = boar;
    const glm::vec3 to = boar->transform().position() - feet();
    if (flatDistance(boar->transform().position(), feet()) > kAmongBoars) {
        pilot_->walkTo(boar->transform().position());
        stepUp_ = false;
        nextOrder_ = now() + kReorderSeconds;
        return Step::Busy;
    }
    const glm::vec3 away = glm::length(to) > 1e-3f ? -glm::normalize(to) : glm::vec3(1.0f, 0.0f, 0.0f);
    pilot_->walkTo(stepUp_ ? boar->transform().position() : feet() + away * kStepBackMetres);
    stepUp_ = !stepUp_;
    nextOrder_ = now() + kStepSeconds;
    return Step::Busy;
}

AutoplayErrand::Step HuntingErrand::eat(AutoplayHands& hands) {
    engine::Ref<kits::fps::FpsFood> meat;
    for (const auto& food : engine::GameObject::findObjectsOfType<kits::fps::FpsFood>())
        if (flatDistance(food->transform().position(), fallenAt_) < 3.0f) meat = food;
    if (meat) return reachMeat(hands, meat->gameObject());
    const bool waited = now() - phaseSince_ > kMeatSeconds;
    if (!waited && !pilot_->succeeded()) return Step::Busy;
    hands.say(pilot_->succeeded() ? "meat eaten, back to the bike" : "no meat to eat, back to the bike");
    phase_ = Phase::Mounting;
    phaseSince_ = now();
    return Step::Busy;
}

AutoplayErrand::Step HuntingErrand::reachMeat(AutoplayHands& hands, const engine::GameObject& meat) {
    const bool busy = pilot_->busy();
    const double since = now() - orderedAt_;
    if (busy && since < (detouring_ ? kDetourSeconds : kMeatWalkSeconds)) return Step::Busy;
    if (!busy && pilot_->succeeded() && !detouring_ && meatTries_ > 0) return Step::Busy;  // eaten: it goes at the end of the frame
    orderedAt_ = now();
    const bool failed = meatTries_ > 0 && !detouring_;
    if (failed) {
        pilot_->stop();
        const glm::vec3 to = meat.transform().position() - feet();
        glm::vec3 side(-to.z, 0.0f, to.x);
        side = glm::length(side) > 1e-3f ? glm::normalize(side) : glm::vec3(1.0f, 0.0f, 0.0f);
        if (meatTries_ % 2 == 0) side = -side;
        hands.say("the way to the meat is blocked, stepping aside");
        pilot_->walkTo(feet() + side * kDetourMetres);
        detouring_ = true;
        return Step::Busy;
    }
    ++meatTries_;
    detouring_ = false;
    pilot_->useObject(meat.self());
    return Step::Busy;
}

AutoplayErrand::Step HuntingErrand::mount(AutoplayHands& hands) {
    auto refs = game::ReferenceManager::Instance();
    if (!refs || !refs->dummyBike || !refs->playerBike) return giveUp("the scene has no parked bike to get on");
    if (refs->playerBike->activeSelf()) {
        hands.say("back on the bike");
        phase_ = Phase::Done;
        return Step::Ride;
    }
    if (now() - phaseSince_ > kMountSeconds) return giveUp("the hunter could not get back on the bike");
    if (!pilot_->busy()) pilot_->useObject(refs->dummyBike);
    return Step::Busy;
}

}  // namespace app
