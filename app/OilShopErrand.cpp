#include "app/OilShopErrand.h"

#include "app/Application.h"
#include "app/AutoplayRide.h"
#include "app/ErrandLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/missions/Level3_OilShop.h"

namespace app {
namespace {

engine::Ref<game::Level3_OilShop> script() {
    auto level = engine::GameObject::findWithTag("Level");
    return level ? level->getComponent<game::Level3_OilShop>() : engine::Ref<game::Level3_OilShop>();
}

}  // namespace

AutoplayErrand::Step OilShopErrand::step(AutoplayHands& hands) {
    auto mission = script();
    if (!mission) return fail("the mission has no Level3_OilShop script");
    auto ui = game::UIManager::Instance();
    auto references = game::ReferenceManager::Instance();
    switch (stage_) {
    case Stage::Riding:
        if (!ErrandLookup::shown(mission->dummyBike)) return Step::Ride;
        hands.say("at the oil shop: the oil change begins");
        stage_ = Stage::WaitingForTheControl;
        since_ = now(hands);
        return Step::Busy;
    case Stage::WaitingForTheControl:
        // The panel is checked before the clock, so one that comes up late still counts. A missing
        // UI manager is treated as a panel not yet shown.
        if (!ui || !ErrandLookup::shown(ui->EngineOilPanel)) {
            if (now(hands) - since_ > controlSeconds) return fail("the oil control did not come up at the oil shop");
            return Step::Busy;
        }
        button_ = ErrandLookup::holdControlCalling(*ui->EngineOilPanel, "EngineOilManager", "PressToFillEngineOil");
        if (!button_) return fail("the oil panel has no control that presses EngineOilManager.PressToFillEngineOil");
        if (!hands.hold(button_, true, "the oil button")) return fail("the oil button could not be held");
        hands.say("holding the oil button");
        stage_ = Stage::Filling;
        since_ = now(hands);
        return Step::Busy;
    case Stage::Filling:
        // The filling is judged by the player's bike being shown again, not by reading the oil
        // bar.
        if (!references || !ErrandLookup::shown(references->playerBike)) {
            if (now(hands) - since_ > fillSeconds) return fail("the oil bar did not fill while the button was held");
            return Step::Busy;
        }
        // The hold lasts across steps until it is released here, before the rider gets his next
        // order.
        hands.hold(button_, false, "the oil button");
        hands.say("oil changed, riding on");
        if (mission->dummyBike) hands.rider().rideOn(ErrandLookup::waypointsAfter(mission->dummyBike->transform()));
        stage_ = Stage::Done;
        return Step::Ride;
    case Stage::Done:
        return Step::Ride;
    }
    return Step::Ride;
}

AutoplayErrand::Step OilShopErrand::fail(const std::string& why) {
    failure = why;
    return Step::Failed;
}

double OilShopErrand::now(AutoplayHands& hands) const { return hands.app().engine().clock().unscaledTime; }

}  // namespace app
