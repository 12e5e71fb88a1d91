/*
 * Moves a fuel nozzle between the pump, the player's hand and the bike's filler, one timed flight
 * at a time. Grabbing, inserting and letting go first check both ends with ready, adjust the
 * nozzle's state, then reset the clock and start RepositionIt through move; the return from the
 * bike flies only after a wait in WholeProcess. RepositionIt reads startTime and fractionOfJourney
 * from the object without setting them up, so restartJourney has to run before a move. On landing,
 * the nozzle is parented to its destination.
 */
#include "game/refuel/GasPumpScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/OutlineHighlight.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeHandler.h"
#include "game/bike/BikeManager.h"
#include "game/core/ReferenceManager.h"
#include "game/refuel/GlowingMaterial_Setting.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace game {
namespace {

// The hand point is the second child of the first weapon (the empty hands).
constexpr int kHandPointChild = 1;

void playNozzleSound() {
    if (auto sounds = SoundManager::Instance()) sounds->NozzleSoundPlay();
}

}  // namespace

void GasPumpScript::onEnable() { findHandAndSocket(); }

// Any link of the two chains may be absent; the member then keeps the value it had, and ready
// reports it later if it is still empty.
void GasPumpScript::findHandAndSocket() {
    auto refs = ReferenceManager::Instance();
    auto weapons = refs && refs->fpsWeapons ? refs->fpsWeapons->getComponent<kits::fps::FpsWeapons>()
                                            : engine::Ref<kits::fps::FpsWeapons>{};
    if (weapons && !weapons->weaponOrder.empty() && weapons->weaponOrder.front()) {
        if (engine::Transform* hand = weapons->weaponOrder.front()->transform().child(kHandPointChild))
            handTransform = hand->gameObject().transformRef();
    }
    if (auto handler = dummyHandler()) currentPlayerPumpTransform = handler->gasPumpPosition;
}

// Looks the bike up anew on each call, so no handler is held here; callers must expect an empty
// result.
engine::Ref<BikeHandler> GasPumpScript::dummyHandler() const {
    auto bikes = BikeManager::Instance();
    if (!bikes || !bikes->dummyBike) return {};
    return bikes->dummyBike->getComponent<BikeHandler>();
}

// Checks nozzle, start and destination in that order and logs just the first one missing. Callers
// ask before they change any state, so a refused call leaves the flags as they were.
bool GasPumpScript::ready(const engine::Ref<engine::Transform>& from, const char* fromName,
                          const engine::Ref<engine::Transform>& to, const char* toName) {
    const char* missing = !pumpHandle ? "pumpHandle (the nozzle)" : !from ? fromName : !to ? toName : nullptr;
    if (!missing) return true;
    engine::logError("GasPumpScript at {}: no {}, the nozzle stays where it is", gameObject().path(), missing);
    return false;
}

void GasPumpScript::PickUpItem() { GrabPump(); }

// A toggle on grabbed: one call brings the nozzle to the hand, the next sends it back to the pump.
void GasPumpScript::GrabPump() {
    if (!ready(actualTransform, "actualTransform (the nozzle's place on the pump)", handTransform,
               "handTransform (the player's hand)"))
        return;
    grabbed = !grabbed;
    playNozzleSound();
    auto handler = dummyHandler();
    if (grabbed) {
        restartJourney();
        setCollidersEnabled(false);
        setOutlineApplies(false);
        if (handler) handler->_currentGasPump = gameObjectRef();
        puttingInCar = false;
        move(*actualTransform, *handTransform, true, false);
        setNozzleLayer(gunLayer);
        setCorkGlow(true);
        return;
    }
    setOutlineApplies(true);
    // Reparented before the flight, so the nozzle no longer follows the hand while it travels
    // back.
    parentNozzleTo(*actualTransform);
    setCorkGlow(false);
    restartJourney();
    puttingInCar = false;
    move(*handTransform, *actualTransform, false, false);
    if (handler) handler->_currentGasPump = {};
    setNozzleLayer(defaultLayer);
}

// Leaves grabbed as it is; puttingInCar marks the nozzle as bound for the bike or in it, and keeps
// AutoUngrab from acting until WholeProcess or GrabPump clears it.
void GasPumpScript::PutInCurrentCar() {
    if (!ready(handTransform, "handTransform (the player's hand)", currentPlayerPumpTransform,
               "currentPlayerPumpTransform (the bike's filler socket)"))
        return;
    playNozzleSound();
    restartJourney();
    setCollidersEnabled(false);
    puttingInCar = true;
    move(*handTransform, *currentPlayerPumpTransform, false, true);
}

void GasPumpScript::AutoUngrab() {
    // Only a nozzle held in the hand is let go: one back on the pump has grabbed false, one bound
    // for the bike has puttingInCar set.
    if (!grabbed || puttingInCar) return;
    if (!ready(handTransform, "handTransform (the player's hand)", actualTransform,
               "actualTransform (the nozzle's place on the pump)"))
        return;
    grabbed = false;
    setCollidersEnabled(true);
    setOutlineApplies(true);
    parentNozzleTo(*actualTransform);
    restartJourney();
    puttingInCar = false;
    move(*handTransform, *actualTransform, false, false);
    setNozzleLayer(defaultLayer);
    setCorkGlow(false);
}

void GasPumpScript::BackFromCarToPump() {
    if (!ready(currentPlayerPumpTransform, "currentPlayerPumpTransform (the bike's filler socket)", actualTransform,
               "actualTransform (the nozzle's place on the pump)"))
        return;
    // Cleared at once, though the nozzle leaves only after the wait, so the next GrabPump counts
    // as a fresh take.
    grabbed = false;
    setCollidersEnabled(false);
    startRoutine(WholeProcess());
    setOutlineApplies(true);
    setCorkGlow(false);
}

engine::Routine GasPumpScript::WholeProcess() {
    restartJourney();
    co_await engine::WaitForSeconds{backToPumpWait};
    // The clock starts again after the wait. Counted from before it, the half second at speed 0.1
    // would put the nozzle 0.05 units along on its first frame, and a flight that landed meanwhile
    // has zeroed startTime.
    restartJourney();
    puttingInCar = false;
    setNozzleLayer(defaultLayer);
    // Checked once more, since either end may have gone during the wait.
    if (currentPlayerPumpTransform && actualTransform) move(*currentPlayerPumpTransform, *actualTransform, false, false);
}

void GasPumpScript::move(const engine::Transform& from, const engine::Transform& to, bool inHand, bool inCustomerCar) {
    // One nozzle, one flight: a new move takes over from the one under way.
    if (move_) stopRoutine(move_);
    move_ = startRoutine(RepositionIt(from.position(), to.position(), from.rotation(), to.rotation(), from.localScale(),
                                      to.localScale(), inHand, inCustomerCar));
}

// The poses are those of the two ends when the move starts; a destination that moves later is
// caught up with by the parenting at the end.
engine::Routine GasPumpScript::RepositionIt(glm::vec3 startPosition, glm::vec3 endPosition, glm::quat startRot,
                                            glm::quat endRot, [[maybe_unused]] glm::vec3 startScale,
                                            [[maybe_unused]] glm::vec3 endScale, bool inHand, bool inCustomerCar) {
    journeyLength = glm::distance(startPosition, endPosition);
    // A move of no length has no fraction; it ends on the next frame.
    while (fractionOfJourney <= 1.0f) {
        // A distance rather than a time: seconds flown times speed. At speed 0.1 a journey of 0.2
        // units is half done after one second and complete after two.
        const float elapsed = (engine::Time::time() - startTime) * speed;
        // NaN is never <= 1, so the loop test fails after a single pass.
        fractionOfJourney =
            journeyLength != 0.0f ? elapsed / journeyLength : std::numeric_limits<float>::quiet_NaN();
        if (journeyLength != 0.0f && pumpHandle) {
            const float f = std::clamp(fractionOfJourney, 0.0f, 1.0f);
            glm::vec3 position = startPosition + (endPosition - startPosition) * f;
            // The curve's lift is weighted by f too, so it is nothing at the start. From height 1
            // to 2, with a curve value of 0.5, amplitude 1 and f 0.5, the nozzle is at 1 + 1.5 *
            // 0.5 = 1.75, where a straight line gives 1.5.
            position.y = startPosition.y +
                         (endPosition.y + newCurve.evaluate(fractionOfJourney) * Max_Amplitude - startPosition.y) * f;
            engine::Transform& nozzle = pumpHandle->transform();
            nozzle.setPositionAndRotation(position, engine::Rotation::lerp(startRot, endRot, f));
            // The nozzle always shrinks to half size on the way, whatever the ends' scales.
            nozzle.setLocalScale(glm::vec3(1.0f + (travelScale - 1.0f) * f));
        }
        co_await engine::WaitForNextFrame{};
    }
    if (!pumpHandle) co_return;
    engine::Transform& nozzle = pumpHandle->transform();
    // The last pass can leave some of the curve's lift in the height and the scale at half; the
    // exact end pose here and the scale of 1 below undo both.
    nozzle.setPositionAndRotation(endPosition, endRot);
    // inCustomerCar outranks inHand. The member is read at landing, so an end cleared during the
    // flight leaves the nozzle under its present parent.
    const engine::Ref<engine::Transform>& destination =
        inCustomerCar ? currentPlayerPumpTransform : inHand ? handTransform : actualTransform;
    if (destination) parentNozzleTo(*destination);
    fractionOfJourney = 0.0f;
    startTime = 0.0f;
    nozzle.setLocalScale(glm::vec3(1.0f));
}

void GasPumpScript::restartJourney() {
    startTime = engine::Time::time();
    fractionOfJourney = 0.0f;
}

void GasPumpScript::setCollidersEnabled(bool on) {
    for (auto& collider : capsuleColliders)
        if (collider) collider->setEnabled(on);
}

void GasPumpScript::setOutlineApplies(bool on) {
    auto outline = gameObject().getComponent<engine::OutlineHighlight>();
    if (!outline) return;
    outline->applies = on;
    // The pump stops glowing at once when its nozzle is taken, not when the player looks away.
    if (!on) outline->setHighlighted(false);
}

void GasPumpScript::setNozzleLayer(int layer) {
    if (!pumpHandle) return;
    // The nozzle's parts go with it, so the hand's camera draws all of it.
    std::vector<engine::Transform*> pending{&pumpHandle->transform()};
    // Walks the nozzle's tree with an explicit stack: each object taken off gets the layer and
    // adds its children, until none are left.
    while (!pending.empty()) {
        engine::Transform* t = pending.back();
        pending.pop_back();
        t->gameObject().layer = layer;
        pending.insert(pending.end(), t->children().begin(), t->children().end());
    }
}

void GasPumpScript::parentNozzleTo(engine::Transform& parent) {
    if (pumpHandle) pumpHandle->transform().setParent(&parent, true);
}

// Does nothing when the bike, its cork or the glow component is missing.
void GasPumpScript::setCorkGlow(bool on) {
    auto handler = dummyHandler();
    auto glow = handler && handler->fuelCork ? handler->fuelCork->getComponent<GlowingMaterial_Setting>()
                                             : engine::Ref<GlowingMaterial_Setting>{};
    if (!glow) return;
    if (on) glow->Add_Glowing();
    else glow->Remove_Glowing();
}

}  // namespace game
