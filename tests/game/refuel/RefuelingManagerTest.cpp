/*
 * Plays the refuelling meter from the order to the payout: a held button turns the progress
 * needle, its angle gives the units pumped, and a release or an overshoot decides score and bill.
 * The fixture builds the scene objects the meter writes to, so each test can read the outcome from
 * texts, needles, stored values and the bike's tank. Two clocks are in use: step() calls the
 * meter's fixedUpdate directly for exact needle counts, while seconds() runs whole engine frames
 * for the delays around a fill. A fill must be opened and its panel up before a press has any
 * effect, and must run to its end before the next one opens.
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
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeHandler.h"
#include "game/bike/BikeManager.h"
#include "game/core/ConstantsManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/refuel/GlowingMaterial_Setting.h"
#include "game/refuel/RefuelingManager.h"

#include <boost/describe/class.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Prefs;
using engine::Ref;
using game::RefuelingManager;

namespace {

// Stands in for the gas-station script on the object tagged "Level".
class FuelingCompleteProbe : public engine::Behaviour {
public:
    int calls = 0;
    void FuelingComplete() { ++calls; }
    // FuelingComplete is described next to the counter so that it can be looked up by name on the
    // tagged object, which carries no type the meter could know.
    BOOST_DESCRIBE_CLASS(FuelingCompleteProbe, (engine::Behaviour), (calls, FuelingComplete), (), ())
};

// The gameplay scene's pieces the meter reaches: the store (cash 100), the ledger, the HUD's fuel
// bar, the meter panel with its needles and texts, the rideable bike (parked: the rider is on foot),
// the dummy bike, the bike camera, the on-foot canvas and the filling sound's loop.
class RefuelTest : public ::testing::Test {
protected:
    // The scene is built before the meter, which comes last and finds its surroundings in place.
    // The single frame at the end lets the new components run once before a test begins.
    RefuelTest() {
        game::registerGameTypes();
        engine_.addModule(std::make_unique<engine::AnimationModule>());
        audio_ = &engine_.addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        GameObject::create("Constants")->addComponent<game::ConstantsManager>();

        auto ui = GameObject::create("UI")->addComponent<game::UIManager>();
        ui->gamePlayCoinsText = text("Coins");
        ui->gamePlayXPText = text("XP");
        ui->currentLevelText = text("Mission");
        ui->xpFillBar = GameObject::create("XPBar")->addComponent<engine::Image>();
        ui->gasolineFillBar = fuelBar = GameObject::create("FuelBar")->addComponent<engine::Image>();
        panel = ui->refillMeterPanel = object("RefillMeter", false);

        auto ledger = GameObject::create("Ledger")->addComponent<game::EconomyManager>();
        ledger->cashAnimObj = object("CashPopup", false);
        ledger->xpAnimObj = object("XPPopup", false);
        ledger->animCashText = text("CashPopupText");
        ledger->animXPText = text("XPPopupText");

        // Kept inactive until all three sources are assigned, so the manager does not wake with
        // empty fields.
        auto soundsObject = object("Sounds", false);
        auto sounds = soundsObject->addComponent<game::SoundManager>();
        sounds->mainSource = source("Main", sounds);
        sounds->backgroundSource = source("Music", sounds);
        sounds->fuelFillSource = source("FuelFill", sounds);
        fillClip_ = std::make_shared<engine::AudioClip>(std::vector<float>(500, 0.5f), 1000);
        fillClip_->name = "FuelLoop";
        sounds->fuelFillSource->clip = Ref<engine::AudioClip>(fillClip_);
        // Looping lets one play last as long as the button is held, which is why a press is
        // expected to log a single play.
        sounds->fuelFillSource->loop = true;
        soundsObject->setActive(true);

        auto refs = GameObject::create("References")->addComponent<game::ReferenceManager>();
        // Inactive because the rider is on foot. The end of a fill has to switch it on, along with
        // the camera, and hide the dummy.
        refs->playerBike = object("PlayerBike", false);
        bike = refs->playerBike->addComponent<game::BikeControl>();
        bike->currentFuel = 5.0f;
        bike->setEnabled(false);  // only its fuel is looked at; riding needs wheels and a body
        refs->dummyBike = dummy = object("DummyBike");
        refs->bikeCamera = bikeCamera = object("BikeCamera", false);
        refs->FpsCanvas = fpsCanvas = object("FpsCanvas");

        meter = GameObject::create("Meter")->addComponent<RefuelingManager>();
        meter->targetNeedle = object("TargetNeedle", true, panel);
        meter->progressNeedle = object("ProgressNeedle", true, panel);
        needleImage = object("NeedleImage", true, meter->progressNeedle)->addComponent<engine::Image>();
        meter->currentAmountText = text("Current");
        meter->fuelOrderedText = text("Ordered");
        meter->accuracyText = text("Accuracy");
        // 88 degrees is the empty mark. Each unit turns the needle 2.2 degrees down from there.
        setNeedle(88.0f);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    // Adding a half before the cast rounds to the nearest frame, so 0.15 seconds is 9 frames and
    // not 8 through a rounding error.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // One physics step of the meter, apart from the engine's own, so counts are exact.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) meter->fixedUpdate();
    }
    // A fill of `order` units with the panel up.
    void open(float order) {
        meter->StartFueling(order);
        // 15 frames, just past the fifth of a second the panel takes to open. If the ASSERT below
        // fails it ends only this helper, not the test that called it.
        seconds(0.25);
        ASSERT_TRUE(meter->waitToStart);
    }
    void setNeedle(float degrees) { meter->progressNeedle->transform().setLocalEulerAngles({0, 0, degrees}); }
    float needleAngle() const { return meter->progressNeedle->transform().localEulerAngles().z; }
    // A press whose reading is `units`, then a release.
    void pressAt(float units) {
        // For 20 units the needle is set to 88 - 44 = 44 degrees. The pressed step then turns it a
        // further 0.3 degrees, about 0.14 units, so the amount is overwritten after the release
        // and the last step scores the exact figure.
        setNeedle(88.0f - units * 2.2f);
        meter->PressFueling();
        step();
        meter->UnPressFueling();
        meter->currentFuelAmount = units;  // the reading without the angle's rounding
        step();
    }
    int fillPlays() const {
        int n = 0;
        // Adds one for each matching entry, since the comparison yields a bool. Only entries after
        // mark_ count, so a test must set the mark before the presses it wants to measure.
        for (const auto& e : audio_->logSince(mark_).entries) n += e.clip == "FuelLoop" && e.kind == "play";
        return n;
    }

    // The active flag comes before the parent, so a parented object has to spell out its state.
    static Ref<GameObject> object(const std::string& name, bool active = true, Ref<GameObject> parent = {}) {
        auto go = GameObject::create(name, parent ? &parent->transform() : nullptr);
        go->setActive(active);
        return go;
    }
    static Ref<engine::AudioSource> source(const std::string& name, const Ref<game::SoundManager>& sounds) {
        auto s = GameObject::create(name, &sounds->gameObject().transform())->addComponent<engine::AudioSource>();
        // Keeps a source from starting by itself when its object is activated, which would leave
        // the sound playing before any press.
        s->playOnAwake = false;
        return s;
    }
    static Ref<engine::Text> text(const std::string& name) {
        return GameObject::create(name)->addComponent<engine::Text>();
    }

    // Declared first so that it is destroyed last, after the references below. The audio pointer
    // next to it is only borrowed: the engine owns the module.
    engine::Engine engine_;
    engine::AudioModule* audio_ = nullptr;
    std::size_t mark_ = 0;
    std::shared_ptr<engine::AudioClip> fillClip_;
    Ref<RefuelingManager> meter;
    Ref<GameObject> panel, dummy, bikeCamera, fpsCanvas;
    Ref<engine::Image> fuelBar, needleImage;
    Ref<game::BikeControl> bike;
};

}  // namespace

TEST_F(RefuelTest, StartingShowsTheOrderAndThePanelAfterAFifthOfASecond) {
    meter->StartFueling(20.0f);
    EXPECT_EQ(meter->fuelOrderedText->text, "20.00");
    EXPECT_EQ(meter->currentAmountText->text, "0.00");
    EXPECT_EQ(meter->accuracyText->text, "0.00");
    // For an order of 20 the band reaches 2 units above and 1 unit below. The target needle stands
    // on the order itself, at 88 - 20 * 2.2 = 44 degrees.
    EXPECT_FLOAT_EQ(meter->upperLimit, 22.0f);
    EXPECT_FLOAT_EQ(meter->lowerLimit, 19.0f);
    EXPECT_NEAR(meter->targetNeedle->transform().localEulerAngles().z, 44.0f, 1e-3f);
    EXPECT_FALSE(fpsCanvas->activeSelf()) << "the on-foot controls make way for the meter";

    // While the panel opens a held button does nothing.
    meter->PressFueling();
    seconds(0.15);
    step(5);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NEAR(needleAngle(), 88.0f, 1e-3f);
    seconds(0.1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(meter->waitToStart);
}

TEST_F(RefuelTest, TheNeedleReadsEightyEightDegreesMinusItsAngleOverTheScale) {
    meter->StartFueling(50.0f);
    struct Case {
        float degrees, units;
    };
    // At -90 degrees the reading is (88 + 90) / 2.2 = 80.9091. The negative cases matter because
    // an angle may read back as 270 or 181 instead, which taken as it stands would give a reading
    // below zero.
    for (const Case c : {Case{88, 0}, Case{44, 20}, Case{0, 40}, Case{-90, 80.9091f}, Case{-179, 121.3636f}}) {
        SCOPED_TRACE(c.degrees);
        setNeedle(c.degrees);
        meter->AdjustingNeedleAndFuel();
        EXPECT_NEAR(meter->currentFuelAmount, c.units, 1e-3f);
    }
    // A hair above 88 gives a tiny negative amount, which plain formatting would show as "-0.00".
    // Both neighbours of the empty mark have to print the same text.
    for (float degrees : {88.0001f, 87.9999f}) {
        setNeedle(degrees);
        meter->AdjustingNeedleAndFuel();
        EXPECT_EQ(meter->currentAmountText->text, "0.00") << degrees;
    }
    setNeedle(0.0f);
    meter->AdjustingNeedleAndFuel();
    EXPECT_EQ(meter->currentAmountText->text, "40.00");
}

TEST_F(RefuelTest, AReleaseInsideTheBandIsScoredAndBilledForAtMostTheOrder) {
    struct Case {
        float released;
        // For an order of 20 a step is 0.2 units on both sides. 19.5 is 2.5 steps under, rounded
        // to 2, so 10 - 2 * 2 = 6; 20.5 is 2.5 steps over, also rounded to 2, so 10 - 2 = 8. At
        // 19.0 five steps cost all ten points, yet the release is still inside the band and ends
        // the game.
        float score;
        const char* shown;
        // Four per unit: 19.5 units cost 78 and 19 cost 76. Above the order the bill stays at 20 *
        // 4 = 80, so surplus fuel is not charged.
        int bill;
    };
    // Under the order two points a step, halves to the even step; over it one point per tenth of
    // the band.
    for (const Case c : {Case{20.0f, 10, "10.0", 80}, Case{19.5f, 6, "6.0", 78}, Case{21.0f, 5, "5.0", 80},
                         Case{20.5f, 8, "8.0", 80}, Case{19.0f, 0, "0.0", 76}}) {
        SCOPED_TRACE(c.released);
        open(20.0f);
        pressAt(c.released);
        EXPECT_FALSE(meter->workAble);
        EXPECT_FLOAT_EQ(meter->accuracy, c.score);
        EXPECT_EQ(meter->accuracyText->text, c.shown);
        EXPECT_EQ(meter->totalEarned, c.bill);
        EXPECT_EQ(needleImage->color, meter->needleColor);
        // Long enough for the payout and the reset behind it, so the next case opens on a meter
        // that is ready again.
        seconds(5);
        EXPECT_FALSE(meter->refuelingMode);
    }
}

TEST_F(RefuelTest, AReleaseBelowTheBandLeavesTheGameRunningAndTheNextPressGoesOn) {
    open(20.0f);
    // 18 lies below the lower limit of 19, so the release is no finish: nothing is scored and the
    // player may press again.
    pressAt(18.0f);
    EXPECT_TRUE(meter->workAble);
    EXPECT_EQ(meter->accuracyText->text, "0.00");
    const float held = needleAngle();
    meter->PressFueling();
    step(10);
    // Ten steps at 0.3 degrees each. The needle goes on from where it was left and does not return
    // to empty.
    EXPECT_NEAR(needleAngle(), held - 3.0f, 1e-2f);
    EXPECT_GT(meter->currentFuelAmount, 18.0f);
    EXPECT_TRUE(meter->workAble);
}

TEST_F(RefuelTest, HoldingPastTheBandStopsAtOnceWithNoScoreAndPaysOffTheWholeOrder) {
    open(20.0f);
    meter->PressFueling();
    // The limit keeps the loop finite if the meter never stops. A step adds 0.3 / 2.2, about 0.136
    // units, so the 162nd step is the first to pass 22, at roughly 22.09, which is why the reading
    // stays under 22.3.
    int steps = 0;
    while (meter->workAble && steps < 1000) step(), ++steps;
    ASSERT_FALSE(meter->workAble);
    EXPECT_GE(meter->currentFuelAmount, 22.0f);
    EXPECT_LT(meter->currentFuelAmount, 22.3f);
    EXPECT_FLOAT_EQ(meter->accuracy, 0.0f);
    EXPECT_EQ(meter->accuracyText->text, "0.00");
    EXPECT_EQ(meter->totalEarned, 80);
    const float stopped = needleAngle();
    step(20);
    EXPECT_FLOAT_EQ(needleAngle(), stopped) << "still held, the needle stays";

    // Read now, while the meter still holds this fill; the payout below is checked against it
    // after the needles have gone back.
    const float pumped = meter->currentFuelAmount;
    // At 2.1 seconds the result is still on show, yellow and enlarged, with the panel up. Half a
    // second later the fill has been paid out and the panel is gone.
    seconds(2.1);
    EXPECT_EQ(meter->accuracyText->color, engine::Color::yellow());
    EXPECT_GT(meter->accuracyText->gameObject().transform().localScale().x, 1.0f);
    EXPECT_TRUE(panel->activeSelf());
    seconds(0.5);
    // The bike gets what the needle read, the store the new tank, the ledger the bill and 10 XP.
    EXPECT_FLOAT_EQ(bike->currentFuel, 5.0f + pumped);
    EXPECT_FLOAT_EQ(Prefs::getFloat("Fuel"), 5.0f + pumped);
    EXPECT_FLOAT_EQ(fuelBar->fillAmount(), (5.0f + pumped) / bike->fuelTankCapacity);
    // 100 in the store less the bill of 80.
    EXPECT_EQ(Prefs::getInt("totalCash"), 20);
    EXPECT_EQ(Prefs::getInt("currentXPs"), 10);
    EXPECT_TRUE(bike->gameObject().activeSelf());
    EXPECT_FALSE(dummy->activeSelf());
    EXPECT_TRUE(bikeCamera->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NEAR(needleAngle(), 88.0f, 1e-3f);
    EXPECT_NEAR(meter->targetNeedle->transform().localEulerAngles().z, 88.0f, 1e-3f);
    // The needles are back at empty, but the meter still counts as refuelling. The order, bill and
    // label are cleared in a second stage about two seconds later.
    EXPECT_TRUE(meter->refuelingMode);

    seconds(2.1);
    EXPECT_FALSE(meter->refuelingMode);
    EXPECT_FALSE(meter->waitToStart);
    EXPECT_FLOAT_EQ(meter->fuelOrdered, 0.0f);
    EXPECT_EQ(meter->totalEarned, 0);
    EXPECT_EQ(meter->accuracyText->color, engine::Color::white());
    EXPECT_FLOAT_EQ(meter->accuracyText->gameObject().transform().localScale().x, 1.0f);
    EXPECT_EQ(needleImage->color, engine::Color::white());
    EXPECT_TRUE(meter->isFuelTankFull);

    // Ready for the next fill.
    meter->UnPressFueling();
    open(10.0f);
    EXPECT_TRUE(meter->workAble);
    EXPECT_EQ(meter->fuelOrderedText->text, "10.00");
}

TEST_F(RefuelTest, TheFillingSoundStartsWithEachPressAndStopsOnRelease) {
    auto source = game::SoundManager::Instance()->fuelFillSource;
    open(30.0f);
    // Set after the panel is up, so nothing logged while opening can be counted as a press.
    mark_ = audio_->logMark();
    meter->PressFueling();
    step(5);
    EXPECT_EQ(fillPlays(), 1);
    EXPECT_TRUE(source->isPlaying());
    meter->UnPressFueling();
    // The sound is checked after a step, so that the meter has had a chance to act on the release.
    step();
    EXPECT_FALSE(source->isPlaying());
    meter->PressFueling();
    step(3);
    EXPECT_EQ(fillPlays(), 2);
    EXPECT_TRUE(source->isPlaying());
}

// With both limits at zero the empty needle is already at the upper one, so the fill ends without
// a press. The band has no width either, and the score must come out as a plain 0 and not as full
// marks for a perfect hit.
TEST_F(RefuelTest, AnOrderOfNothingEndsOnTheFirstStepWithNoScoreAndNoBill) {
    meter->StartFueling(0.0f);
    EXPECT_FLOAT_EQ(meter->upperLimit, 0.0f);
    EXPECT_FLOAT_EQ(meter->lowerLimit, 0.0f);
    for (int f = 0; f < 60 && !meter->waitToStart; ++f) frames(1);
    ASSERT_TRUE(meter->waitToStart);
    frames(2);
    EXPECT_FALSE(meter->workAble);
    EXPECT_FLOAT_EQ(meter->accuracy, 0.0f);
    EXPECT_EQ(meter->totalEarned, 0);
    seconds(5);
    // Cash and fuel are both unchanged once everything has run its course: nothing was pumped and
    // nothing is charged.
    EXPECT_EQ(Prefs::getInt("totalCash"), 100);
    EXPECT_FLOAT_EQ(bike->currentFuel, 5.0f);
    EXPECT_FALSE(meter->refuelingMode);
}

TEST_F(RefuelTest, TheEndOfAFillShutsTheGlowingCorkAndTellsOnlyTheGasStationMissions) {
    // Registered in this test alone, since the others have no object tagged "Level" and need no
    // probe.
    KS_REGISTER(engine::TypeRegistry::instance(), FuelingCompleteProbe);
    auto glow = std::make_shared<engine::Material>();
    glow->name = "GlowShader";
    auto bikes = GameObject::create("BikeManager")->addComponent<game::BikeManager>();
    bikes->dummyBike = dummy;
    auto corkObject = object("FuelCork", true, dummy);
    dummy->addComponent<game::BikeHandler>()->fuelCork = corkObject;
    auto renderer = corkObject->addComponent<engine::MeshRenderer>();
    auto cork = corkObject->addComponent<game::GlowingMaterial_Setting>();
    // Set by hand, because this scene has no highlight from which the cork could take its glow.
    cork->_Glow = Ref<engine::Material>(glow);
    cork->all_Renders.push_back(renderer);
    auto level = object("Level");
    level->tag = "Level";
    auto mission = level->addComponent<FuelingCompleteProbe>();

    struct Case {
        int currentLevel;
        int calls;
    };
    // Levels 1 and 15 belong to the missions that are told, 2 and 7 do not. Level 6, used at the
    // end of the test, is a third that is told.
    for (const Case c : {Case{1, 1}, Case{15, 1}, Case{2, 0}, Case{7, 0}}) {
        SCOPED_TRACE(c.currentLevel);
        Prefs::setInt("currentLevel", c.currentLevel);
        mission->calls = 0;
        // Each fill ends by hiding the dummy bike, shutting the cork and removing the glow, so all
        // three are set up afresh for every case.
        dummy->setActive(true);
        corkObject->transform().setLocalEulerAngles({0, -90, 0});
        cork->Add_Glowing();
        open(10.0f);
        pressAt(10.0f);
        // Three seconds lies after the payout but before the final reset. The further 2.1 seconds
        // at the end of the loop body complete that reset before the next fill opens.
        seconds(3);
        EXPECT_EQ(mission->calls, c.calls);
        // The renderer was given no paint, so an empty list means that the glow, its one material,
        // has been removed.
        EXPECT_TRUE(renderer->materials.empty()) << "the glow is gone";
        EXPECT_NEAR(glm::length(corkObject->transform().localEulerAngles()), 0.0f, 1e-3f);
        seconds(2.1);
    }

    engine::LogCapture log;
    // Taking the tag away leaves the call without a target. The message proves that level 6 tried
    // to make it, and the last check that the failed call did not cut the payout short.
    level->tag = "Untagged";
    Prefs::setInt("currentLevel", 6);
    open(10.0f);
    pressAt(10.0f);
    seconds(3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no object tagged \"Level\""));
    EXPECT_TRUE(bike->gameObject().activeSelf()) << "the rider is back on the bike all the same";
}
