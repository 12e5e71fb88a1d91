/*
 * Services the bike for a player on foot. A pour from a can changes the level, the can and the
 * saved value at once; a coroutine then walks the HUD bar up to fillAmount and puts the scene
 * back. The pump path books nothing here: it works out an affordable amount and hands it to the
 * refuelling meter by message. Both bars aim at the same fillAmount, so a second pour moves the
 * target of a bar still running. onEnable has to come first, as it collects the managers the pours
 * use.
 */
#include "game/bike/BikeHandler.h"

#include "engine/content/TypeInfo.h"
#include "engine/content/ValueReader.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeManager.h"
#include "game/bike/EngineOilManager.h"
#include "game/core/ManagerTable.h"
#include "game/core/PrefKeys.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/shop/ShopManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/PickupObjectBehaviour.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {
namespace {

constexpr float kBarStartDelay = 1.0f;
constexpr float kFuelBarStep = 0.1f;
constexpr float kFuelBarStepSeconds = 0.25f;
constexpr float kOilBarStep = 0.01f;
// While the button is held, each step waits twice this long, with the particles shown for the
// first half and hidden for the second, so a bar rising from 0 to 1 takes at least about 100 x
// 0.01 = 1 second.
constexpr float kOilBarHalfStepSeconds = 0.005f;
constexpr int kFuelFillXP = 10;
constexpr int kOilChangeCash = 5;
constexpr int kOilChangeXP = 10;
// Index into the shop's maintenanceItems, not a quantity.
constexpr int kFuelUnitItem = 1;

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

template <class F>
void withSound(F&& play) {
    if (auto sound = SoundManager::Instance()) play(*sound);
}

// The oil loop is asked for on every step of the bar; started once, it runs on.
void keepOilSoundRunning(SoundManager& sound) {
    if (sound.engineOilFillingSource && sound.engineOilFillingSource->isPlaying()) return;
    sound.EngineOilFillingPlay();
}

// A field of a component the bike's code cannot name, read through content's reflection.
nlohmann::json reflectedField(const engine::Component& component, const char* field) {
    // The type or the field may be unknown to the registry; both cases give a JSON null, which a
    // caller can tell from a real value by its type.
    const engine::TypeInfo* info = engine::TypeRegistry::instance().of(component);
    const engine::FieldInfo* f = info ? info->field(field) : nullptr;
    if (!f) return nullptr;
    engine::ValueWriter writer;
    return f->get(component, writer);
}

// A bar stops at full: a level a hair above the tank's size must still end the animation.
float barTarget(float fillAmount) { return std::min(fillAmount, 1.0f); }

engine::GameObject* levelObject() {
    auto level = engine::GameObject::findWithTag("Level");
    return level ? level.get() : nullptr;
}

}  // namespace

void BikeHandler::onEnable() {
    atRefuelingPoint = false;
    isRefueled = false;
    _levelManager = LevelManager::Instance();
    _referenceManager = ReferenceManager::Instance();
    _uiManager = UIManager::Instance();
    // BikeManager fills its playerBike in start, so it may still be empty here; then the reference
    // this component already holds stays as it is.
    if (auto bikes = BikeManager::Instance(); bikes && bikes->playerBike)
        playerBike = bikes->playerBike->getComponent<BikeControl>();
    if (_uiManager) EngineOilfillBarImage = _uiManager->engineOilTouchBar;
}

void BikeHandler::fixedUpdate() {
    auto oil = EngineOilManager::Instance();
    if (oil && oil->tapToFillEngineOil) FillingEngineOil();
}

void BikeHandler::GetIntoTheBike() {
    auto bikes = BikeManager::Instance();
    if (!bikes) {
        engine::logError("BikeHandler at {}: no BikeManager in the scene, the rider cannot get on", gameObject().path());
        return;
    }
    bikes->GetIntoTheBike();
}

// Refusing cash at or below the price also keeps a price of 0 away from the division. Example:
// with capacity 60, current 50, cash 35 and price 5, the missing 10 would cost 50, so the result
// is 35 / 5 = 7.
std::optional<float> BikeHandler::affordableFuel(float capacity, float current, int cash, int price) {
    if (current >= capacity || cash <= price) return std::nullopt;
    const float missing = capacity - current;
    // The integer division drops part units, and an exact match takes this branch too: 7.5 missing
    // at price 4 costs 30, and with cash 30 the order is 7.
    if (missing * static_cast<float>(price) >= static_cast<float>(cash)) return static_cast<float>(cash / price);
    return missing;
}

std::optional<float> BikeHandler::fuelToOrder() const {
    if (!playerBike) {
        engine::logError("BikeHandler at {}: no ridden bike to fill", gameObject().path());
        return std::nullopt;
    }
    auto shop = ShopManager::Required(*this, "so the pump's price per unit is unknown and no fuel is ordered");
    if (!shop) return std::nullopt;
    if (shop->maintenanceItems.size() <= kFuelUnitItem) {
        engine::logError("BikeHandler at {}: the shop has no maintenance item {} to price the fuel; no fuel is ordered",
                         gameObject().path(), kFuelUnitItem);
        return std::nullopt;
    }
    const int price = shop->maintenanceItems[kFuelUnitItem].itemPrice;
    return affordableFuel(playerBike->fuelTankCapacity, playerBike->currentFuel, keys::totalCash.read(), price);
}

void BikeHandler::GasolineFillingStart() { orderAtThePump(); }

void BikeHandler::FuelingStart() {
    auto camera = fuelCorkCam ? fuelCorkCam->getComponent<engine::Camera>() : engine::Ref<engine::Camera>();
    if (!nozzleInHand()) {
        if (camera) camera->cullingMask = fuelCamWithoutGunlayer;
        GasolineFilling(gasolineCan);
        return;
    }
    if (camera) camera->cullingMask = fuelCamDefultlayer;
    orderAtThePump(true);
}

bool BikeHandler::nozzleInHand() const {
    if (!_currentGasPump) return false;
    // The first component whose grabbed field is a boolean decides; components without one yield
    // JSON null and are passed over. If none has it the answer is no, which sends FuelingStart to
    // the can.
    for (const auto& component : _currentGasPump->components()) {
        const nlohmann::json grabbed = reflectedField(*component, "grabbed");
        if (grabbed.is_boolean()) return grabbed.get<bool>();
    }
    return false;
}

// putTheNozzleIn may be true only when _currentGasPump is set, since the pump is then used
// unchecked; FuelingStart meets this because nozzleInHand has just said yes. The amount is settled
// first, so a full tank or too little cash leaves the scene untouched.
void BikeHandler::orderAtThePump(bool putTheNozzleIn) {
    const std::optional<float> amount = fuelToOrder();
    if (!amount) return;
    openCork(true);
    onFoot(false);
    if (putTheNozzleIn) _currentGasPump->sendMessage("PutInCurrentCar");
    engine::Component* meter = ManagerTable::findNamed("RefuelingManager");
    if (!meter) {
        engine::logError("BikeHandler at {}: no RefuelingManager in the scene; the pump cannot fill {} units",
                         gameObject().path(), *amount);
        onFoot(true);
        return;
    }
    meter->gameObject().sendMessage("StartFueling", nlohmann::json(*amount), true);
}

// Gives the can component at that child index, or an empty reference, which the callers have to
// check. Each bad index is logged once and then fails quietly.
engine::Ref<PickupObjectBehaviour> BikeHandler::carriedCan(int index) const {
    const auto& models = _referenceManager ? _referenceManager->PickUpObjects : engine::Ref<engine::GameObject>();
    if (!models || index < 0 || index >= static_cast<int>(models->transform().childCount())) {
        if (std::find(reportedCans_.begin(), reportedCans_.end(), index) != reportedCans_.end()) return {};
        reportedCans_.push_back(index);
        engine::logError("BikeHandler at {}: no carried can {} under ReferenceManager.PickUpObjects",
                         gameObject().path(), index);
        return {};
    }
    auto can = models->transform().child(index)->gameObject().getComponent<PickupObjectBehaviour>();
    if (!can && std::find(reportedCans_.begin(), reportedCans_.end(), index) == reportedCans_.end()) {
        reportedCans_.push_back(index);
        engine::logError("BikeHandler at {}: carried model {} has no PickupObjectBehaviour, so it holds nothing",
                         gameObject().path(), index);
    }
    return can;
}

void BikeHandler::GasolineFilling(int _index) {
    auto can = carriedCan(_index);
    if (!can || !can->gameObject().activeSelf() || !playerBike) return;
    BikeControl& bike = *playerBike;
    if (bike.currentFuel >= bike.fuelTankCapacity || can->quantity <= 0.0f) return;
    openCork(true);
    onFoot(false);
    show(fuelCorkCam, true);
    if (gasPumpPosition && gasPumpPosition->childCount() > 1) gasPumpPosition->child(1)->gameObject().setActive(true);
    // The smaller of the can's content and the room left, both above zero after the checks above.
    // With 5 in the can and 10 of 12 in the tank, 2 is poured, fillAmount becomes 1 and the can
    // keeps 3.
    const float poured = std::min(can->quantity, bike.fuelTankCapacity - bike.currentFuel);
    // Has to be computed before currentFuel grows, or the pour would count twice.
    fillAmount = (poured + bike.currentFuel) / bike.fuelTankCapacity;
    withSound([](SoundManager& s) { s.FuelFillingPlay(); });
    if (_uiManager && _uiManager->gasolineFillBar) startRoutine(FuelFillBar(_uiManager->gasolineFillBar));
    // The levels change and are saved without waiting for the bar, so they do not depend on the
    // animation reaching its end.
    can->quantity -= poured;
    bike.currentFuel += poured;
    keys::Fuel.write(bike.currentFuel);
}

engine::Routine BikeHandler::FuelFillBar(engine::Ref<engine::Image> bar) {
    co_await engine::WaitForSeconds{kBarStartDelay};
    // The bar climbs from whatever it shows and can pass its target by less than one step: from 0
    // towards 0.25 it stops at 0.3. If the image reference turns empty the loop ends and the
    // clean-up below still runs.
    while (bar && bar->fillAmount() < barTarget(fillAmount)) {
        bar->setFillAmount(bar->fillAmount() + kFuelBarStep);
        co_await engine::WaitForSeconds{kFuelBarStepSeconds};
    }
    openCork(false);
    withSound([](SoundManager& s) { s.FuelFillingStop(); });
    if (auto economy = EconomyManager::Instance()) economy->AddAmount(0, kFuelFillXP, false, false);
    if (gasPumpPosition && gasPumpPosition->childCount() > 1) gasPumpPosition->child(1)->gameObject().setActive(false);
    show(fuelCorkCam, false);
    if (fuelCork) fuelCork->sendMessage("Remove_Glowing");
    onFoot(true);
}

void BikeHandler::FillingEngineOil() {
    auto can = carriedCan(engineOilCan);
    if (can) pourOil(*can, true);
}

void BikeHandler::EngineOilFilling(int _index) {
    auto can = carriedCan(_index);
    if (can && can->gameObject().activeSelf()) pourOil(*can, false);
}

// Shared by the held button and the use control; showPanel marks the button's path, which also
// opens the panel and shows the particles at once.
void BikeHandler::pourOil(PickupObjectBehaviour& can, bool showPanel) {
    if (!playerBike) return;
    BikeControl& bike = *playerBike;
    const float oil = can.quantity * oilPerCanLitre;
    // A pour takes all the can has or all the engine lacks, so the next call for the same can
    // normally ends here. This keeps the button's calls on each physics step from starting a
    // second OilFillBar.
    if (bike.currentEngineOil >= bike.EngineOilCapacity || oil <= 0.0f) return;
    onFoot(false);
    if (showPanel && _uiManager) show(_uiManager->EngineOilPanel, true);
    show(engineOilCork, false);
    if (engineRefillCam && engineRefillCam->transform().childCount() > 0)
        engineRefillCam->transform().child(0)->gameObject().setActive(true);
    const float poured = std::min(oil, bike.EngineOilCapacity - bike.currentEngineOil);
    fillAmount = (poured + bike.currentEngineOil) / bike.EngineOilCapacity;
    if (showPanel) show(oilParticles, true);
    withSound(keepOilSoundRunning);
    if (_uiManager && _uiManager->engineOilFillBar) startRoutine(OilFillBar(_uiManager->engineOilFillBar));
    can.quantity = (oil - poured) / oilLeftPerCanLitre;
    bike.currentEngineOil += poured;
    keys::EngineOil.write(bike.currentEngineOil);
}

engine::Routine BikeHandler::OilFillBar(engine::Ref<engine::Image> bar) {
    co_await engine::WaitForSeconds{kBarStartDelay};
    while (bar && bar->fillAmount() < barTarget(fillAmount)) {
        auto oil = EngineOilManager::Instance();
        // Read anew on each pass, so releasing the button holds the bar where it is and pressing
        // again carries on; in between the loop keeps waiting rather than ending.
        if (oil && oil->tapToFillEngineOil) {
            bar->setFillAmount(bar->fillAmount() + kOilBarStep);
            if (EngineOilfillBarImage) EngineOilfillBarImage->setFillAmount(EngineOilfillBarImage->fillAmount() + kOilBarStep);
            withSound(keepOilSoundRunning);
            show(oilParticles, true);
            co_await engine::WaitForSeconds{kOilBarHalfStepSeconds};
            show(oilParticles, false);
            co_await engine::WaitForSeconds{kOilBarHalfStepSeconds};
        } else {
            show(oilParticles, false);
            co_await engine::WaitForSeconds{kOilBarHalfStepSeconds};
        }
    }
    withSound([](SoundManager& s) { s.EngineOilFillingStop(); });
    if (auto economy = EconomyManager::Instance()) economy->AddAmount(kOilChangeCash, kOilChangeXP, true, false);
    withSound([](SoundManager& s) { s.CashSoundPlay(); });
    show(engineOilCork, true);
    if (engineRefillCam && engineRefillCam->transform().childCount() > 0)
        engineRefillCam->transform().child(0)->gameObject().setActive(false);
    show(oilParticles, false);
    engine::GameObject* level = levelObject();
    // A positive result is taken to mean that something on the level object handled the message;
    // with no level object the rider is put back on the bike below.
    const bool missionTakesOver = level && level->sendMessage("OilChangeComplete") > 0;
    if (playerBike) playerBike->gameObject().setActive(true);
    if (_referenceManager) show(_referenceManager->bikeCamera, true);
    if (_uiManager) show(_uiManager->EngineOilPanel, false);
    // Outside the oil-shop mission nobody takes the serviced bike back: the rider gets on it, or
    // he would stay hidden beside a riderless bike with no controls.
    if (!missionTakesOver) getOnAfterService();
    co_await engine::WaitForNextFrame{};
}

void BikeHandler::getOnAfterService() {
    if (auto bikes = BikeManager::Instance()) bikes->GetIntoTheBike();
}

void BikeHandler::openCork(bool open) {
    if (fuelCork) fuelCork->transform().setLocalEulerAngles({0.0f, open ? -90.0f : 0.0f, 0.0f});
}

void BikeHandler::onFoot(bool visible) {
    if (!_referenceManager) return;
    show(_referenceManager->FpsPlayer, visible);
    show(_referenceManager->FpsCanvas, visible);
}

}  // namespace game
