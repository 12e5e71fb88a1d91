/*
 * Services a parked bike in a running engine with silent audio: fuel from a pump or a carried can,
 * oil from a can while a button is held. A test sets the bike's levels, the litres in a can and
 * the bar fills, calls the handler or the oil button, then steps frames and reads back levels,
 * saved values, HUD, cameras and sounds. A can's contents move at once while the bars climb over
 * later frames, so what a check sees depends on how many frames ran before it.
 */
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeHandler.h"
#include "game/bike/BikeManager.h"
#include "game/bike/EngineOilManager.h"
#include "game/core/ConstantsManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/shop/ShopManager.h"
#include "game/onfoot/PickupObjectBehaviour.h"
#include "game/refuel/RefuelingManager.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Ref;
using game::BikeHandler;

namespace {

// Stands in for the oil-shop mission on the object tagged "Level": counts the bar's call.
class OilShopProbe : public engine::Behaviour {
public:
    int completions = 0;
    void OilChangeComplete() { ++completions; }
    // Code elsewhere cannot name a type in this anonymous namespace, so the call has to arrive
    // through the described member names. A member left off this list would not be found that way.
    BOOST_DESCRIBE_CLASS(OilShopProbe, (engine::Behaviour), (completions, OilChangeComplete), (), ())
};

// Stands in for a pump whose nozzle may be in the player's hand.
class NozzleProbe : public engine::Behaviour {
public:
    // Decides which way FuelingStart goes: true orders through the pump's meter, false falls back
    // to the carried can, even while the handler still refers to the pump.
    bool grabbed = false;
    int putIn = 0;
    void PutInCurrentCar() { ++putIn; }
    BOOST_DESCRIBE_CLASS(NozzleProbe, (engine::Behaviour), (grabbed, putIn, PutInCurrentCar), (), ())
};

// The parked bike with its caps, close-ups and pouring visuals, the ridden bike's fuel and oil
// (a tank of 40, an engine of 100), the HUD's three bars and the oil panel, the carried cans
// (0 oil, 1 fuel), the ledger (100 cash), the shop (fuel at 30 a unit), the pump's meter, the
// sounds and the oil button.
class ServicingTest : public ::testing::Test {
protected:
    ServicingTest() {
        game::registerGameTypes();
        KS_REGISTER(engine::TypeRegistry::instance(), OilShopProbe);
        KS_REGISTER(engine::TypeRegistry::instance(), NozzleProbe);
        engine_.addModule(std::make_unique<engine::AnimationModule>());
        engine_.addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        GameObject::create("Constants")->addComponent<game::ConstantsManager>();

        ui = GameObject::create("UI")->addComponent<game::UIManager>();
        ui->gamePlayCoinsText = text("Coins");
        ui->gamePlayXPText = text("XP");
        ui->currentLevelText = text("Mission");
        ui->xpFillBar = image("XPBar");
        ui->gasolineFillBar = image("FuelBar");
        ui->engineOilFillBar = image("OilBar");
        ui->engineOilTouchBar = image("OilTouchBar");
        ui->EngineOilPanel = object("EngineOilPanel", false);

        auto ledger = GameObject::create("Ledger")->addComponent<game::EconomyManager>();
        ledger->cashAnimObj = object("CashPopup", false);
        ledger->xpAnimObj = object("XPPopup", false);
        ledger->animCashText = text("CashPopupText");
        ledger->animXPText = text("XPPopupText");

        // The object stays inactive while its sources are created and wired, so the manager wakes
        // with the complete set in place.
        auto soundsObject = object("Sounds", false);
        sounds = soundsObject->addComponent<game::SoundManager>();
        sounds->mainSource = source("Main");
        sounds->backgroundSource = source("Music");
        sounds->fuelFillSource = source("FuelFill");
        sounds->engineOilFillingSource = source("OilFill");
        // 500 samples at 1000 a second last half a second, shorter than a pour. Both sources loop,
        // so a sound found stopped after a pour was stopped on purpose and did not just run out.
        loop_ = std::make_shared<engine::AudioClip>(std::vector<float>(500, 0.5f), 1000);
        for (const auto& loop : {sounds->fuelFillSource, sounds->engineOilFillingSource}) {
            loop->clip = Ref<engine::AudioClip>(loop_);
            loop->loop = true;
        }
        soundsObject->setActive(true);

        refs = GameObject::create("References")->addComponent<game::ReferenceManager>();
        refs->playerBike = object("PlayerBike", false);
        bike = refs->playerBike->addComponent<game::BikeControl>();
        bike->setEnabled(false);  // only its levels are looked at; riding needs wheels and a body
        refs->FpsPlayer = object("FpsPlayer");
        refs->FpsCanvas = object("FpsCanvas");
        refs->bikeCamera = object("BikeCamera", false);
        refs->bike_Canvas = object("BikeCanvas", false);
        refs->PickUpObjects = object("PickUpObjects");
        // Cans are addressed by their index under PickUpObjects, so the oil can has to be created
        // before the fuel can. Both start inactive, which means not in hand.
        oilCan = object("OilCan", false, refs->PickUpObjects)->addComponent<game::PickupObjectBehaviour>();
        fuelCan = object("FuelCan", false, refs->PickUpObjects)->addComponent<game::PickupObjectBehaviour>();

        auto shop = GameObject::create("Shop")->addComponent<game::ShopManager>();
        shop->maintenanceItems = {{"Engine Oil", 20, 4, false, 0}, {"Fuel Can", 30, 10, false, 1}};
        meter = GameObject::create("Meter")->addComponent<game::RefuelingManager>();

        GameObject::create("Bikes")->addComponent<game::BikeManager>()->playerBike = refs->playerBike;
        oilButton = GameObject::create("OilButton")->addComponent<game::EngineOilManager>();
        level = object("Level");
        level->tag = "Level";
        probe = level->addComponent<OilShopProbe>();

        auto dummy = object("DummyBike");
        handler = dummy->addComponent<BikeHandler>();
        handler->fuelCork = object("FuelCork", true, dummy);
        handler->gasPumpPosition = object("NozzleSocket", true, dummy)->transformRef();
        // The handler gets no direct reference to Pouring and can reach it only through this
        // parent, so the names and the order of the children are part of the setup.
        object("Socket", true, handler->gasPumpPosition->gameObject().self());
        pouring = object("Pouring", false, handler->gasPumpPosition->gameObject().self());
        handler->fuelCorkCam = object("TankCamera", false, dummy);
        tankCamera = handler->fuelCorkCam->addComponent<engine::Camera>();
        // The two masks differ so that a test can read from the camera which route was taken: 0x3
        // with the nozzle in hand, 0x1 with the can.
        handler->fuelCamDefultlayer = 0x3;
        handler->fuelCamWithoutGunlayer = 0x1;
        handler->engineRefillCam = object("FillerCameras", true, dummy);
        oilView = object("OilView", false, handler->engineRefillCam);
        handler->engineOilCork = object("OilCap", true, dummy);
        handler->oilParticles = object("OilParticles", false, dummy);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    // Rounds to the nearest frame: 0.95 s is 57 frames. Without the added half, a product slightly
    // under a whole number would lose a frame, and some checks sit only a few frames from a timed
    // step.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    void carry(const Ref<game::PickupObjectBehaviour>& can, float litres) {
        can->quantity = litres;
        can->gameObject().setActive(true);
    }
    // In (-180, 180].
    float corkYaw() const {
        // Adding 540 keeps the operand of fmod positive for angles above -540, and taking 180 off
        // centres the range. A cork at 270 gives 810, then 90, then -90; a cork at 0 gives 540,
        // 180 and 0.
        const float y = std::fmod(handler->fuelCork->transform().localEulerAngles().y + 540.0f, 360.0f) - 180.0f;
        return y == -180.0f ? 180.0f : y;
    }

    static Ref<GameObject> object(const std::string& name, bool active = true, Ref<GameObject> parent = {}) {
        auto go = GameObject::create(name, parent ? &parent->transform() : nullptr);
        go->setActive(active);
        return go;
    }
    Ref<engine::AudioSource> source(const std::string& name) {
        // The source becomes a child of the sound manager, so sounds must be assigned before the
        // first call.
        auto s = GameObject::create(name, &sounds->gameObject().transform())->addComponent<engine::AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    static Ref<engine::Text> text(const std::string& name) { return GameObject::create(name)->addComponent<engine::Text>(); }
    static Ref<engine::Image> image(const std::string& name) {
        return GameObject::create(name)->addComponent<engine::Image>();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::Engine engine_;
    std::shared_ptr<engine::AudioClip> loop_;
    Ref<game::UIManager> ui;
    Ref<game::SoundManager> sounds;
    Ref<game::ReferenceManager> refs;
    Ref<game::BikeControl> bike;
    Ref<game::PickupObjectBehaviour> oilCan, fuelCan;
    Ref<game::EngineOilManager> oilButton;
    Ref<GameObject> level, pouring, oilView;
    Ref<OilShopProbe> probe;
    Ref<BikeHandler> handler;
    Ref<engine::Camera> tankCamera;
    Ref<game::RefuelingManager> meter;
};

// The result is the smaller of the missing fuel and the whole units the cash buys. 100 cash at 30
// buys 3, as the remaining 10 buys no part of a unit; at 36 of 40 the cash would buy 33 but 4 fit;
// at 30.5 the missing 9.5 keeps its fraction. Cash has to exceed the price, so 30 at 30 orders
// nothing, and neither does a full tank.
TEST(AffordableFuel, TheTankTakesWhatItMissesUpToWhatTheCashBuys) {
    struct Case {
        float current;
        int cash, price;
        // No value means no order, which keeps it apart from an order of zero units.
        std::optional<float> units;
    };
    // A tank of 40.
    for (const Case c : {Case{0, 100, 30, 3.0f}, Case{0, 30, 30, std::nullopt}, Case{0, 29, 30, std::nullopt},
                         Case{40, 1000, 30, std::nullopt}, Case{36, 1000, 30, 4.0f}, Case{0, 1200, 30, 40.0f},
                         Case{0, 1201, 30, 40.0f}, Case{30.5f, 100, 4, 9.5f}}) {
        SCOPED_TRACE(testing::Message() << c.current << " in the tank, " << c.cash << " cash at " << c.price);
        EXPECT_EQ(BikeHandler::affordableFuel(40.0f, c.current, c.cash, c.price), c.units);
    }
}

TEST_F(ServicingTest, ThePumpOrdersWhatTheCashBuysAndNothingWhenTheCashOnlyMeetsThePrice) {
    struct Case {
        int cash;
        float ordered;
    };
    // The refused order first: an order leaves the meter running.
    for (const Case c : {Case{30, 0.0f}, Case{100, 3.0f}}) {
        SCOPED_TRACE(c.cash);
        engine::Prefs::setInt("totalCash", c.cash);
        // An empty tank misses 40, so cash is the limit in both rows. The player and the canvas
        // are switched on again because an accepted order hides them.
        bike->currentFuel = 0.0f;
        refs->FpsPlayer->setActive(true);
        refs->FpsCanvas->setActive(true);
        handler->GasolineFillingStart();
        const bool orders = c.ordered > 0.0f;
        EXPECT_EQ(meter->refuelingMode, orders);
        EXPECT_FLOAT_EQ(meter->fuelOrdered, c.ordered);
        EXPECT_NEAR(corkYaw(), orders ? -90.0f : 0.0f, 1e-3f);
        EXPECT_EQ(refs->FpsPlayer->activeSelf(), !orders);
        EXPECT_EQ(refs->FpsCanvas->activeSelf(), !orders);
    }
}

TEST_F(ServicingTest, FuelingStartUsesTheNozzleInHandOrElseTheCarriedCan) {
    auto pump = object("Pump")->addComponent<NozzleProbe>();
    // The reference stays set for both starts below, so it is the grabbed flag that picks the
    // route.
    handler->_currentGasPump = pump->gameObject().self();
    bike->currentFuel = 30.0f;
    carry(fuelCan, 10.0f);

    pump->grabbed = false;  // taken back to the pump without clearing the bike's note of it
    handler->FuelingStart();
    EXPECT_EQ(pump->putIn, 0);
    EXPECT_EQ(tankCamera->cullingMask, 0x1);
    EXPECT_FLOAT_EQ(bike->currentFuel, 40.0f) << "the can went in";
    EXPECT_FALSE(meter->refuelingMode);

    seconds(2.0);
    bike->currentFuel = 30.0f;
    pump->grabbed = true;
    handler->FuelingStart();
    EXPECT_EQ(pump->putIn, 1);
    EXPECT_EQ(tankCamera->cullingMask, 0x3);
    EXPECT_TRUE(meter->refuelingMode);
    EXPECT_FLOAT_EQ(meter->fuelOrdered, 3.0f) << "100 cash at 30 a unit";
    EXPECT_FLOAT_EQ(fuelCan->quantity, 0.0f) << "the can is left alone";
}

// Separates the two clocks of a can pour. The litres move and are saved within the call, while the
// bar, the reward and the return to the player follow in timed steps. A tank at 36 of 40 takes 4
// of the can's 10 litres and leaves 6.
TEST_F(ServicingTest, ACanPoursAtOnceAndTheBarCatchesUpInTenthsBeforeTheReward) {
    bike->currentFuel = 36.0f;
    ui->gasolineFillBar->setFillAmount(0.9f);
    carry(fuelCan, 10.0f);
    const int xp = game::keys::currentXPs.read();

    handler->FuelingStart();
    EXPECT_FLOAT_EQ(fuelCan->quantity, 6.0f);
    EXPECT_FLOAT_EQ(bike->currentFuel, 40.0f);
    EXPECT_FLOAT_EQ(game::keys::Fuel.read(), 40.0f);
    EXPECT_FLOAT_EQ(handler->fillAmount, 1.0f);
    EXPECT_EQ(tankCamera->cullingMask, 0x1) << "no nozzle in hand";
    EXPECT_NEAR(corkYaw(), -90.0f, 1e-3f);
    EXPECT_TRUE(handler->fuelCorkCam->activeSelf());
    EXPECT_TRUE(pouring->activeSelf());
    EXPECT_FALSE(refs->FpsPlayer->activeSelf());
    EXPECT_FALSE(refs->FpsCanvas->activeSelf());
    EXPECT_TRUE(sounds->fuelFillSource->isPlaying());

    // 57 frames end just short of the one-second wait. The 6 frames below carry the clock past it
    // to the first step of 0.1, which reaches the target, and the 15 after that cover the quarter
    // second before the reward and the clean-up.
    seconds(0.95);
    EXPECT_FLOAT_EQ(ui->gasolineFillBar->fillAmount(), 0.9f) << "the bar waits a second";
    seconds(0.1);
    EXPECT_NEAR(ui->gasolineFillBar->fillAmount(), 1.0f, 1e-5f);
    EXPECT_FALSE(refs->FpsPlayer->activeSelf()) << "the reward waits for the step's quarter second";
    seconds(0.25);
    EXPECT_EQ(game::keys::currentXPs.read(), xp + 10);
    EXPECT_NEAR(corkYaw(), 0.0f, 1e-3f);
    EXPECT_FALSE(sounds->fuelFillSource->isPlaying());
    EXPECT_FALSE(handler->fuelCorkCam->activeSelf());
    EXPECT_FALSE(pouring->activeSelf());
    EXPECT_TRUE(refs->FpsPlayer->activeSelf());
    EXPECT_TRUE(refs->FpsCanvas->activeSelf());
}

// The target here falls between two steps: 20 + 10 litres make 30 / 40 = 0.75. The bar goes 0.5,
// 0.6, 0.7, 0.8 and stops at the first value not below the target, so it rests 0.05 above the real
// level.
TEST_F(ServicingTest, TheFuelBarClimbsATenthEveryQuarterSecond) {
    bike->currentFuel = 20.0f;
    ui->gasolineFillBar->setFillAmount(0.5f);
    carry(fuelCan, 10.0f);
    handler->GasolineFilling(BikeHandler::gasolineCan);
    EXPECT_FLOAT_EQ(handler->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(fuelCan->quantity, 0.0f);
    seconds(1.05);
    EXPECT_NEAR(ui->gasolineFillBar->fillAmount(), 0.6f, 1e-5f);
    seconds(0.25);
    EXPECT_NEAR(ui->gasolineFillBar->fillAmount(), 0.7f, 1e-5f);
    seconds(0.25);
    EXPECT_NEAR(ui->gasolineFillBar->fillAmount(), 0.8f, 1e-5f) << "the last step passes the level";
    seconds(0.25);
    EXPECT_NEAR(ui->gasolineFillBar->fillAmount(), 0.8f, 1e-5f);
    EXPECT_TRUE(refs->FpsPlayer->activeSelf());
}

// A refusal has to come before the first visible change, which is why the player, the panel, the
// pouring object and the oil cap are checked besides the numbers. The overfull row rules out a
// negative pour: 40 - 41 would move 1 litre from the tank back into the can.
TEST_F(ServicingTest, NothingIsPouredIntoAFullTankOrEngineOrFromAnEmptyOrPutAwayCan) {
    struct Case {
        const char* what;
        float fuel, oil, fuelLitres, oilLitres;
        bool fuelCanInHand;
    };
    for (const Case c : {Case{"full tank and engine", 40, 100, 10, 4, true}, Case{"overfull", 41, 101, 10, 4, true},
                         Case{"empty cans", 20, 20, 0, 0, true}, Case{"fuel can put away", 20, 100, 10, 4, false}}) {
        SCOPED_TRACE(c.what);
        bike->currentFuel = c.fuel;
        bike->currentEngineOil = c.oil;
        carry(fuelCan, c.fuelLitres);
        carry(oilCan, c.oilLitres);
        // Has to follow carry, which activates the can. In the last row the tank has room and the
        // can holds 10 litres, so being put away is what stops the pour.
        fuelCan->gameObject().setActive(c.fuelCanInHand);
        handler->GasolineFilling(BikeHandler::gasolineCan);
        handler->FillingEngineOil();
        handler->EngineOilFilling(BikeHandler::engineOilCan);
        EXPECT_FLOAT_EQ(bike->currentFuel, c.fuel);
        EXPECT_FLOAT_EQ(bike->currentEngineOil, c.oil);
        EXPECT_FLOAT_EQ(fuelCan->quantity, c.fuelLitres);
        EXPECT_FLOAT_EQ(oilCan->quantity, c.oilLitres);
        EXPECT_TRUE(refs->FpsPlayer->activeSelf());
        EXPECT_FALSE(ui->EngineOilPanel->activeSelf());
        EXPECT_FALSE(pouring->activeSelf());
        EXPECT_TRUE(handler->engineOilCork->activeSelf());
    }
}

// The oil enters the engine in one go and the button governs the bars: holding lets them climb,
// releasing stops them, and pressing again goes on from where they stopped.
TEST_F(ServicingTest, HoldingTheOilButtonPoursACanAndReleasingItOnlyPausesTheBar) {
    bike->currentEngineOil = 80.0f;
    ui->engineOilFillBar->setFillAmount(0.8f);
    ui->engineOilTouchBar->setFillAmount(0.8f);
    carry(oilCan, 4.0f);  // 50 oil units
    const int cash = game::keys::totalCash.read();
    const int xp = game::keys::currentXPs.read();

    oilButton->PressToFillEngineOil();
    // One frame under the held button is enough for the full amount. The engine takes 20 of the 50
    // units, 30 are left, and 30 / 50 gives the 0.6 litres checked below.
    frames(1);
    EXPECT_FLOAT_EQ(bike->currentEngineOil, 100.0f);
    EXPECT_FLOAT_EQ(game::keys::EngineOil.read(), 100.0f);
    EXPECT_NEAR(oilCan->quantity, 0.6f, 1e-6f) << "what is left, counted back at 50 a litre";
    EXPECT_TRUE(ui->EngineOilPanel->activeSelf());
    EXPECT_FALSE(handler->engineOilCork->activeSelf());
    EXPECT_TRUE(oilView->activeSelf());
    EXPECT_FALSE(refs->FpsPlayer->activeSelf());
    EXPECT_TRUE(sounds->engineOilFillingSource->isPlaying());

    // Ends partway on purpose: with the bar strictly between 0.8 and 1.0, a pause can be told from
    // a finished fill.
    seconds(1.2);
    const float climbed = ui->engineOilFillBar->fillAmount();
    EXPECT_GT(climbed, 0.8f);
    EXPECT_LT(climbed, 1.0f);
    EXPECT_FLOAT_EQ(ui->engineOilTouchBar->fillAmount(), climbed) << "both bars climb together";

    oilButton->UnPressToFillEngineOil();
    // Two frames let the release take effect before the paused value is read; a bar still climbing
    // would show in the half second after that.
    frames(2);
    const float paused = ui->engineOilFillBar->fillAmount();
    seconds(0.5);
    EXPECT_FLOAT_EQ(ui->engineOilFillBar->fillAmount(), paused);
    EXPECT_FALSE(handler->oilParticles->activeSelf());
    EXPECT_FLOAT_EQ(bike->currentEngineOil, 100.0f) << "the poured oil stays in the engine";
    EXPECT_EQ(probe->completions, 0);

    oilButton->PressToFillEngineOil();
    seconds(1.0);
    // The bar moves in steps and may pass 1.0, hence the GE. Completion then settles once: 5 cash
    // off, 10 XP on and one call to the mission object.
    EXPECT_GE(ui->engineOilFillBar->fillAmount(), 1.0f);
    EXPECT_EQ(probe->completions, 1);
    EXPECT_EQ(game::keys::totalCash.read(), cash - 5);
    EXPECT_EQ(game::keys::currentXPs.read(), xp + 10);
    EXPECT_FALSE(sounds->engineOilFillingSource->isPlaying());
    EXPECT_TRUE(handler->engineOilCork->activeSelf());
    EXPECT_FALSE(oilView->activeSelf());
    EXPECT_FALSE(handler->oilParticles->activeSelf());
    EXPECT_FALSE(ui->EngineOilPanel->activeSelf());
    EXPECT_TRUE(refs->playerBike->activeSelf());
    EXPECT_TRUE(refs->bikeCamera->activeSelf());
    EXPECT_FALSE(refs->bike_Canvas->activeSelf()) << "the mission gives the controls back";

    // The button is still down here. Starting over on a held button would draw on the 0.6 litres
    // left in the can and report a second completion.
    seconds(0.5);
    EXPECT_EQ(probe->completions, 1) << "a full engine takes no second pour while the button is held";
    EXPECT_NEAR(oilCan->quantity, 0.6f, 1e-6f);
}

// With no object tagged "Level" there is no mission to give the controls back, so the bike's
// canvas has to come on here, unlike in the test above.
TEST_F(ServicingTest, OutsideTheOilShopMissionTheRiderGetsBackOnTheServicedBike) {
    level->tag = "Untagged";
    bike->currentEngineOil = 98.0f;
    ui->engineOilFillBar->setFillAmount(0.98f);
    carry(oilCan, 4.0f);
    oilButton->PressToFillEngineOil();
    seconds(1.2);
    EXPECT_EQ(probe->completions, 0);
    EXPECT_TRUE(refs->playerBike->activeSelf());
    EXPECT_TRUE(refs->bike_Canvas->activeSelf());
    EXPECT_FALSE(refs->FpsPlayer->activeSelf());
}

// The index is checked before anything moves, so neither the cork nor the player changes. Three
// calls give two errors: 7 is asked for twice, as fuel and as oil, but logged once, and -1 makes a
// message of its own.
TEST_F(ServicingTest, ACanIndexWithoutAModelIsOneLoggedErrorAndNothingElse) {
    bike->currentFuel = 10.0f;
    bike->currentEngineOil = 10.0f;
    engine::LogCapture log;
    handler->GasolineFilling(7);
    handler->EngineOilFilling(7);
    handler->EngineOilFilling(-1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    EXPECT_EQ(log.occurrences("no carried can 7 under ReferenceManager.PickUpObjects"), 1);
    EXPECT_EQ(log.occurrences("no carried can -1"), 1);
    EXPECT_FLOAT_EQ(bike->currentFuel, 10.0f);
    EXPECT_FLOAT_EQ(bike->currentEngineOil, 10.0f);
    EXPECT_TRUE(refs->FpsPlayer->activeSelf());
    EXPECT_NEAR(corkYaw(), 0.0f, 1e-3f);
}

}  // namespace
