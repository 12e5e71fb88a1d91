/*
 * Works through a fill-up as a stage machine that step() moves on a little at each call. The usual
 * path is Riding, CutScene, ToThePump, ToTheBike, Meter, Returning and Done; GettingOn stands in
 * for Meter and Returning when no fill begins. enter() stamps the start of a stage and elapsed()
 * measures from it, so each time limit counts from its own stage. Two bike references are in use:
 * parkedBike_, from the mission script, signals the stop and marks where the route goes on, while
 * BikeManager's carries the filler and is the one got onto by hand.
 */
#include "app/GasStationErrand.h"

#include "app/Application.h"
#include "app/AutoplayRide.h"
#include "app/ErrandLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/bike/BikeManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/missions/Level2_GasStation.h"
#include "game/missions/Level7_GasRefilling.h"
#include "game/onfoot/OnFootAutopilot.h"
#include "game/refuel/GasPumpScript.h"
#include "game/refuel/LidNoselGasStart.h"
#include "game/refuel/RefuelingManager.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace app {
namespace {

// How near the filler the rider walks to hold the nozzle to it (metres).
constexpr float kBesideTheFiller = 1.0f;

// The stop's parked bike of whichever gas-station script the mission carries.
engine::Ref<engine::GameObject> parkedBikeOfTheMission() {
    auto level = engine::GameObject::findWithTag("Level");
    if (!level) return {};
    // The first script present decides the answer, even when its dummyBike is empty.
    if (auto station = level->getComponent<game::Level2_GasStation>()) return station->dummyBike;
    if (auto refill = level->getComponent<game::Level7_GasRefilling>()) return refill->dummyBike;
    return {};
}

engine::Ref<engine::GameObject> onFootPlayer() {
    auto references = game::ReferenceManager::Instance();
    return references ? references->FpsPlayer : engine::Ref<engine::GameObject>();
}

bool riderIsBack() {
    auto references = game::ReferenceManager::Instance();
    // An active player bike is the sign that the rider is mounted again; Returning and GettingOn
    // both wait for it.
    return references && ErrandLookup::shown(references->playerBike);
}

engine::Ref<game::GasPumpScript> nearestPump(glm::vec3 from) {
    engine::Ref<game::GasPumpScript> best;
    for (const auto& pump : engine::GameObject::findObjectsOfType<game::GasPumpScript>()) {
        // The first pump is taken unmeasured, which gives the later ones a distance to beat.
        if (!best || glm::distance(pump->transform().position(), from) < glm::distance(best->transform().position(), from))
            best = pump;
    }
    return best;
}

// The parked bike the rider fills: the scene's look-alike, standing where he got off.
engine::Ref<engine::GameObject> sceneDummyBike() {
    auto bikes = game::BikeManager::Instance();
    return bikes ? bikes->dummyBike : engine::Ref<engine::GameObject>();
}

}  // namespace

AutoplayErrand::Step GasStationErrand::step(AutoplayHands& hands) {
    switch (stage_) {
    case Stage::Riding:
        return riding(hands);
    case Stage::CutScene:
        if (ErrandLookup::shown(onFootPlayer())) {
            hands.say("on foot at the pump");
            enter(Stage::ToThePump, hands);
            // The walk starts within this same call. The player has just been seen active, which
            // toThePump() relies on, as it uses him without a test.
            return toThePump(hands);
        }
        if (elapsed(hands) > cutSceneSeconds) return fail("the rider was never put on foot at the gas station");
        return Step::Busy;
    case Stage::ToThePump:
        return toThePump(hands);
    case Stage::ToTheBike:
        return toTheBike(hands);
    case Stage::Meter:
        return meter(hands);
    case Stage::Returning:
        // Tested before the time limit, so a rider who is back on the very step the limit passes
        // still rides on.
        if (riderIsBack()) return rideOn(hands);
        if (elapsed(hands) > meterSeconds) return fail("the meter never put the rider back on the bike");
        return Step::Busy;
    case Stage::GettingOn:
        if (riderIsBack()) return rideOn(hands);
        if (elapsed(hands) > walkSeconds) return fail("the rider could not get back on the parked bike");
        return Step::Busy;
    case Stage::Done:
        return Step::Ride;
    }
    return Step::Ride;
}

AutoplayErrand::Step GasStationErrand::riding(AutoplayHands& hands) {
    // Looked up once and then kept. A mission without a parked bike fails here on the first step,
    // while still on the road.
    if (!parkedBike_) parkedBike_ = parkedBikeOfTheMission();
    if (!parkedBike_) return fail("the mission's gas-station script has no parked bike");
    // Until the parked bike shows, the errand leaves the ride alone.
    if (!ErrandLookup::shown(parkedBike_)) return Step::Ride;
    hands.say("at the gas station: the rider pulls in");
    enter(Stage::CutScene, hands);
    return Step::Busy;
}

AutoplayErrand::Step GasStationErrand::toThePump(AutoplayHands& hands) {
    auto player = onFootPlayer();
    if (!walker_) {
        walker_ = player->getComponent<game::OnFootAutopilot>();
        // Added only when the player carries no walker yet, so he is not given a second one.
        if (!walker_) walker_ = player->addComponent<game::OnFootAutopilot>();
    }
    if (!pump_) {
        auto pump = nearestPump(player->transform().position());
        if (!pump) return fail("there is no fuel pump in the scene");
        // Kept from here on, so each retry goes to the same pump even if another has become the
        // nearer.
        pump_ = pump->gameObjectRef();
        walker_->useObject(pump_);
        hands.say("walking to the pump for the nozzle");
        return Step::Busy;
    }
    auto pump = pump_->getComponent<game::GasPumpScript>();
    if (pump && pump->grabbed) {
        hands.say("nozzle in hand");
        enter(Stage::ToTheBike, hands);
        return Step::Busy;
    }
    // A walker that is idle with the nozzle not yet grabbed has ended its try, so the order is
    // given again until time runs out.
    if (!walker_->busy()) walker_->useObject(pump_);
    if (elapsed(hands) > walkSeconds) return fail("the rider could not take the pump's nozzle");
    return Step::Busy;
}

AutoplayErrand::Step GasStationErrand::toTheBike(AutoplayHands& hands) {
    auto meterPanel = game::UIManager::Instance() ? game::UIManager::Instance()->refillMeterPanel : engine::Ref<engine::GameObject>();
    // Looked at first, because the meter showing ends this stage whatever the walker is doing,
    // even when the time has just run out.
    if (ErrandLookup::shown(meterPanel)) {
        walker_->stop();
        walker_->arriveDistance = walkerReach_;
        hands.say("nozzle at the filler: the meter is up");
        enter(Stage::Meter, hands);
        return Step::Busy;
    }
    auto bike = sceneDummyBike();
    auto filler = bike ? bike->getComponentInChildren<game::LidNoselGasStart>() : engine::Ref<game::LidNoselGasStart>();
    if (!filler) return fail("the parked bike has no filler that feels the nozzle");
    const glm::vec3 target = filler->transform().position();
    // The one time limit that does not fail the errand: the rider gives up the fill and goes for
    // the bike.
    if (elapsed(hands) > walkSeconds) return getOnByHand(hands, "no fill started at the bike");
    if (walker_->busy()) return Step::Busy;
    // Up to the bike, the nozzle turned to the filler; then a step closer, and again.
    switch (fillerTries_++ % 3) {
    case 0:
        // The switch has already raised fillerTries_, so 1 means the first try. Only then is
        // arriveDistance still the walker's own; by the fourth try, which lands here again, it
        // holds the 0.5 set in the default case.
        if (fillerTries_ == 1) {
            walkerReach_ = walker_->arriveDistance;
            hands.say("bringing the nozzle to the bike");
        }
        walker_->arriveDistance = kBesideTheFiller;
        walker_->walkTo(target);
        break;
    case 1:
        walker_->faceTowards(target);
        break;
    default:
        walker_->arriveDistance = kBesideTheFiller / 2;
        walker_->walkTo(target);
        break;
    }
    return Step::Busy;
}

AutoplayErrand::Step GasStationErrand::meter(AutoplayHands& hands) {
    auto refuel = game::RefuelingManager::Instance();
    auto ui = game::UIManager::Instance();
    if (!refuel || !ui || !ui->refillMeterPanel) return fail("the scene has no refuelling meter");
    // Nothing is pressed before waitToStart is set, and the time limit covers only this wait.
    if (!refuel->waitToStart) {
        if (elapsed(hands) > meterSeconds) return fail("the meter never opened for filling");
        return Step::Busy;
    }
    if (!fillButton_) {
        fillButton_ = ErrandLookup::holdControlCalling(*ui->refillMeterPanel, "RefuelingManager", "PressFueling");
        if (!fillButton_) return fail("the meter has no control that presses RefuelingManager.PressFueling");
    }
    // holding_ keeps the press from being repeated at each step while the fuel runs.
    if (refuel->workAble && !holding_) {
        if (!hands.hold(fillButton_, true, "the fill button")) return fail("the fill button could not be held");
        holding_ = true;
        hands.say(fmt::format("holding the fill button for an order of {:.0f}", refuel->fuelOrdered));
        return Step::Busy;
    }
    // For an order of 10 the finger comes off at the first reading of 9.9 or more: 9.8 holds on,
    // 9.94 lets go. workAble dropping during the hold lifts it as well.
    if (holding_ && (!refuel->workAble || refuel->currentFuelAmount >= refuel->fuelOrdered - releaseEarly)) {
        hands.hold(fillButton_, false, "the fill button");
        holding_ = false;
        hands.say(fmt::format("let go at {:.1f} of {:.0f}", refuel->currentFuelAmount, refuel->fuelOrdered));
        return Step::Busy;
    }
    // The release above returns, so after a fill this runs on a later step, once workAble is off.
    if (!refuel->workAble && !holding_) {
        hands.say(fmt::format("meter done: accuracy {:.0f}, bill {}", refuel->accuracy, refuel->totalEarned));
        enter(Stage::Returning, hands);
    }
    return Step::Busy;
}

AutoplayErrand::Step GasStationErrand::rideOn(AutoplayHands& hands) {
    if (walker_) walker_->stop();
    hands.say("back on the bike, riding on");
    // The way on starts past the waypoint nearest the parked bike, so the autopilot is not sent
    // back to points before the stop.
    if (parkedBike_) hands.rider().rideOn(ErrandLookup::waypointsAfter(parkedBike_->transform()));
    // Set without enter(), as Done has no time limit; from here on step() just answers Ride.
    stage_ = Stage::Done;
    return Step::Ride;
}

AutoplayErrand::Step GasStationErrand::getOnByHand(AutoplayHands& hands, const std::string& why) {
    hands.say(why + ": getting back on the bike");
    if (walker_) walker_->useObject(sceneDummyBike());
    // Entering a new stage restarts the clock, so getting on has its own 40 seconds besides those
    // spent at the filler.
    enter(Stage::GettingOn, hands);
    return Step::Busy;
}

AutoplayErrand::Step GasStationErrand::fail(const std::string& why) {
    failure = why;
    return Step::Failed;
}

void GasStationErrand::enter(Stage stage, AutoplayHands& hands) {
    stage_ = stage;
    // Stage and stamp change together; with the old stamp a new stage would begin with part of its
    // time already spent.
    since_ = hands.app().engine().clock().unscaledTime;
}

double GasStationErrand::elapsed(AutoplayHands& hands) const { return hands.app().engine().clock().unscaledTime - since_; }

}  // namespace app
