/*
 * Covers the bike's gearbox, engine limits, pedals, tilt steering, fuel and oil, its contacts with
 * other objects, and access to its members by name. Rules of the physics step are mostly tested by
 * setting fields, calling fixedUpdate once and reading the outcome before anything else can change
 * it. Contacts are handed to the collision handler directly, against a small set of managers and
 * panels built for the purpose. Fuel, oil, cash and XP also go through the preferences, so some
 * tests write those before loading the track or compare them before and after.
 */
#include "BikeFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/GyroManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/AnimalAI.h"
#include "kits/fps/FpsPlayer.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace {

using engine::GameObject;

// Creates a named object for a scene piece the bike's code reaches. Panels that should start
// hidden pass false, so that a later activation can be seen.
engine::Ref<GameObject> object(const std::string& name, bool active = true) {
    auto go = GameObject::create(name);
    go->setActive(active);
    return go;
}

}  // namespace

// Reverse and neutral both have currentGear 0 and differ in the NeutralGear flag. Going up leads
// from reverse to neutral to first, and going down leads back the same way and stops at reverse.
TEST_F(BikeTrackTest, AManualGearboxGoesReverseNeutralFirstAndRefusesWithinASecond) {
    loadTrack();
    game::BikeControl& bike = *bike_;
    // The automatic gearbox is switched off, or it could change gear by itself while the test lets
    // time pass.
    bike.bikeSetting.automaticGear = false;
    bike.currentGear = 0;
    bike.NeutralGear = false;
    bike.shiftDelay = 0.0f;
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 0);
    EXPECT_TRUE(bike.NeutralGear);
    bike.ShiftUp();
    EXPECT_TRUE(bike.NeutralGear) << "a second change within 1 s of an up-shift is refused";
    // Just over the one second that blocks the next change after an up-shift.
    seconds(1.05);
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 1);
    EXPECT_FALSE(bike.NeutralGear);
    seconds(1.05);
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 0);
    EXPECT_TRUE(bike.NeutralGear);
    // A down-shift blocks the next change for a shorter time, so 0.15 s is enough here.
    seconds(0.15);
    bike.ShiftDown();
    EXPECT_FALSE(bike.NeutralGear);
    seconds(0.15);
    // Already in reverse, so a further down-shift must change nothing and above all not take the
    // gear below 0.
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 0);
    EXPECT_FALSE(bike.NeutralGear);
}

TEST_F(BikeTrackTest, OverTheLimitTheDrivenWheelGetsNoTorqueAndTheInstantBrake) {
    loadTrack();
    throttle(1.0f);
    // The bike works its way up to gear 5 by riding, so that the limit is met in the gear that
    // belongs to such a speed.
    ASSERT_TRUE(ride(15.0, [&] { return bike_->currentGear == 5; }));
    // A velocity of 90 reads as a speed of about 243 with the factor of 2.7, safely over the 220
    // asserted below.
    bike_->myRigidbody->setVelocity(bike_->transform().forward() * 90.0f);
    bike_->fixedUpdate();
    ASSERT_GE(bike_->speed, 220.0f);
    // Index 1 is the back wheel, the one that drives.
    EXPECT_EQ(bike_->wheels[1].collider->motorTorque, 0.0f);
    EXPECT_EQ(bike_->wheels[1].collider->brakeTorque, 200000.0f);
}

TEST_F(BikeTrackTest, AnRpmAbove5500DropsTo5200) {
    loadTrack();
    bike_->motorRPM = 6000.0f;
    bike_->fixedUpdate();
    EXPECT_EQ(bike_->motorRPM, 5200.0f);
}

TEST_F(BikeTrackTest, BoostAtFiftyOrInFirstGearNeverEngages) {
    loadTrack();
    struct Case {
        int gear;
        float velocity;
    };
    // Each case breaks one condition while meeting the other: first gear at a speed of 81, then
    // second gear at a speed of just 50.
    for (const Case c : {Case{1, 30.0f}, Case{2, 50.0f / 2.7f}}) {
        bike_->currentGear = c.gear;
        bike_->shift = true;
        bike_->controlMode = static_cast<game::ControlMode>(0);
        bike_->myRigidbody->setVelocity(bike_->transform().forward() * c.velocity);
        bike_->fixedUpdate();
        EXPECT_FALSE(bike_->shifting) << "gear " << c.gear << " speed " << bike_->speed;
    }
}

TEST_F(BikeTrackTest, AnEmptyTankOrEngineDropsTheTouchPedalButNotTheTiltOne) {
    loadTrack();
    struct Case {
        game::ControlMode mode;
        bool oilRunsOut;
        float expected;
    };
    for (const Case c : {Case{game::ControlMode::touch, false, -0.5f}, Case{game::ControlMode::tilt, false, 1.0f},
                         Case{game::ControlMode::touch, true, -0.5f}, Case{game::ControlMode::tilt, true, 1.0f}}) {
        SCOPED_TRACE(c.oilRunsOut ? "oil" : "fuel");
        bike_->controlMode = c.mode;
        // The one that runs out in this step: the fuel by its rate, the oil by 0.002 at riding speed.
        bike_->currentFuel = c.oilRunsOut ? 50.0f : 0.001f;
        bike_->currentEngineOil = c.oilRunsOut ? 0.001f : 50.0f;
        bike_->fuelConsumptionRate = c.oilRunsOut ? 0.1f : 1000.0f;
        // Both pedals are pressed with different values, so the resulting accel tells which one
        // was used: -0.5 means the forward pedal was dropped, 1 that it was kept.
        bike_->accelFwd = 1.0f;
        bike_->accelBack = -0.5f;
        // A velocity of 10 reads as a speed of 27, in the band above 10 where the full rates
        // apply. With a step of 0.02 s the fuel case burns 1000 * 0.02 = 20, far more than the
        // 0.001 in the tank.
        bike_->myRigidbody->setVelocity(bike_->transform().forward() * 10.0f);
        bike_->fixedUpdate();
        EXPECT_LE(c.oilRunsOut ? bike_->currentEngineOil : bike_->currentFuel, 0.0f);
        EXPECT_EQ(bike_->accel, c.expected) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(BikeTrackTest, TiltSteersOnlyBeyondATenth) {
    loadTrack();
    // Tilt steering takes its reading from this component, so it is in the scene before the mode
    // is switched.
    object("Gyro")->addComponent<game::GyroManager>();
    bike_->controlMode = game::ControlMode::tilt;
    struct Case {
        float attitudeY;
        float steer;
    };
    // Exactly 0.1 to either side still counts as level. Beyond that the steer goes straight to
    // full, with the sign opposite to the attitude's.
    for (const Case c : {Case{-0.1f, 0.0f}, Case{0.1f, 0.0f}, Case{-0.11f, 1.0f}, Case{0.11f, -1.0f}}) {
        // The quaternion's constructor takes w first, so the third value is y.
        engine_->input().setGyroAttitude(glm::quat(0.99f, 0.0f, c.attitudeY, 0.0f));
        bike_->fixedUpdate();
        EXPECT_EQ(bike_->steerAmount, c.steer) << "attitude y " << c.attitudeY;
    }
}

TEST_F(BikeTrackTest, FuelAndOilBurnBySpeedBand) {
    loadTrack();
    struct Case {
        float speed;
        float fuelPerSecond;
        float oilPerSecond;
    };
    const float rate = bike_->fuelConsumptionRate;
    // A speed of exactly 10 still belongs to the slow band, and 10.01 is the first value tried
    // above it. Standing still burns nothing.
    for (const Case c : {Case{0.0f, 0.0f, 0.0f}, Case{10.0f, rate / 5.0f, 0.001f}, Case{10.01f, rate, 0.1f}}) {
        // Filled up again for each case, so the amount burnt is simply what is missing from 1.
        bike_->currentFuel = 1.0f;
        bike_->currentEngineOil = 1.0f;
        bike_->speed = c.speed;
        bike_->ReduceFuel();
        bike_->ReduceEngineOil();
        // One call covers one physics step of 0.02 s. Above 10 the oil therefore loses 0.1 * 0.02
        // = 0.002 per call.
        EXPECT_NEAR(1.0f - bike_->currentFuel, c.fuelPerSecond * 0.02f, 1e-7f) << "speed " << c.speed;
        EXPECT_NEAR(1.0f - bike_->currentEngineOil, c.oilPerSecond * 0.02f, 1e-7f) << "speed " << c.speed;
        // Each reduction also writes the new amount to the preferences, so the stored value must
        // match the field exactly.
        EXPECT_EQ(engine::Prefs::getFloat("Fuel"), bike_->currentFuel);
        EXPECT_EQ(engine::Prefs::getFloat("EngineOil"), bike_->currentEngineOil);
    }
}

TEST_F(BikeTrackTest, AnEmptyStoredTankOrEngineIsRefilledInTheFirstRiddenStep) {
    struct Case {
        float fuel;
        float oil;
    };
    for (const Case c : {Case{0.0f, 40.0f}, Case{40.0f, 0.0f}}) {
        SCOPED_TRACE(c.fuel == 0.0f ? "no fuel" : "no oil");
        engine::Prefs::setInt("tutorial", 1);
        // Written before the track is loaded, because the bike takes its starting amounts from the
        // preferences.
        engine::Prefs::setFloat("Fuel", c.fuel);
        engine::Prefs::setFloat("EngineOil", c.oil);
        loadTrack();
        seconds(0.1);
        // The flag is set just for the one that ran out, although the refill below covers both.
        EXPECT_EQ(bike_->isFuelEnd, c.fuel == 0.0f);
        EXPECT_EQ(bike_->isEngineOilEnd, c.oil == 0.0f);
        // The one that still held 40 is brought to full as well. The tolerance allows for what is
        // burnt in the tenth of a second after the refill.
        EXPECT_NEAR(bike_->currentFuel, 80.0f, 0.01f);
        EXPECT_NEAR(bike_->currentEngineOil, 100.0f, 0.01f);
    }
}

TEST_F(BikeTrackTest, RefuelingTouchesNeitherTheStoreNorTheBars) {
    loadTrack();
    auto hud = object("HUD")->addComponent<game::UIManager>();
    hud->gasolineFillBar = object("Gas")->addComponent<engine::Image>();
    hud->engineOilFillBar = object("Oil")->addComponent<engine::Image>();
    hud->engineOilTouchBar = object("OilTouch")->addComponent<engine::Image>();
    bike_->_uiManager = hud;
    bike_->currentFuel = 20.0f;
    bike_->currentEngineOil = 30.0f;
    // Writes 20 and 30 to the preferences and the bars. These are the old values that must still
    // be there after the refuelling.
    bike_->UpdateUIValues();
    bike_->Refueling();
    // The fields alone change. The store and the bars keep the old amounts until something writes
    // them again.
    EXPECT_EQ(bike_->currentFuel, 80.0f);
    EXPECT_EQ(bike_->currentEngineOil, 100.0f);
    EXPECT_EQ(engine::Prefs::getFloat("Fuel"), 20.0f);
    EXPECT_EQ(engine::Prefs::getFloat("EngineOil"), 30.0f);
    EXPECT_FLOAT_EQ(hud->gasolineFillBar->fillAmount(), 20.0f / bike_->fuelTankCapacity);
    // 30 out of a full 100 gives 0.3. Both oil bars show the same share.
    EXPECT_FLOAT_EQ(hud->engineOilFillBar->fillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(hud->engineOilTouchBar->fillAmount(), 0.3f);
}

// The gameplay scene's pieces a bike contact reaches: the rider's hit points, the HUD, the level
// manager and the failure panel.
class BikeContactTest : public BikeTrackTest {
protected:
    // The track comes first because the bike it provides is wired to the control canvas at the
    // end. The failure panel starts inactive, so a test can tell when the bike shows it.
    void SetUp() override {
        loadTrack();
        rider_ = object("FpsPlayer");
        health_ = rider_->addComponent<kits::fps::FpsPlayer>();
        auto refs = object("References")->addComponent<game::ReferenceManager>();
        refs->FpsPlayer = rider_;
        refs->FpsCanvas = object("FpsCanvas");
        hud_ = object("HUD")->addComponent<game::UIManager>();
        hud_->WrongDirectionPanel = object("WrongWay");
        hud_->GamePlayUI = object("GamePlayUI");
        hud_->HeaderUI = object("Header");
        failed_ = object("LevelFailed", false);
        object("GamePlay")->addComponent<game::GamePlayManager>()->levelFailed = failed_;
        levels_ = object("Levels")->addComponent<game::LevelManager>();
        levels_->_referenceManager = refs;
        bike_->controlCanvas = object("BikeControls");
    }

    // Builds a contact by hand that carries just the object hit, so exactly one contact is counted
    // per call and no physics step is needed. Each call makes a new object, so repeated hits come
    // from different obstacles.
    void hit(const std::string& tag) {
        auto other = object("Other");
        other->tag = tag;
        engine::Collision c;
        c.gameObject = other;
        bike_->onCollisionEnter(c);
    }

    engine::Ref<GameObject> rider_;
    engine::Ref<kits::fps::FpsPlayer> health_;
    engine::Ref<game::UIManager> hud_;
    engine::Ref<GameObject> failed_;
    engine::Ref<game::LevelManager> levels_;
};

TEST_F(BikeContactTest, EachContactCostsHalfAHitPointAndBelowOneEndsTheGame) {
    // 1.4 - 0.5 = 0.9 is below 1 and ends the game although some health is left.
    health_->hitPoints = 1.4f;
    hit("Untagged");
    EXPECT_FLOAT_EQ(health_->hitPoints, 0.9f);
    EXPECT_TRUE(levels_->isGameOver);
    EXPECT_FALSE(bike_->controlCanvas->activeSelf());
    EXPECT_FALSE(hud_->WrongDirectionPanel->activeSelf());
}

TEST_F(BikeContactTest, AContactAboveOneHitPointLeavesTheGameRunning) {
    // 1.6 - 0.5 = 1.1 stays above 1, so the same contact has no further effect.
    health_->hitPoints = 1.6f;
    hit("Untagged");
    EXPECT_FALSE(levels_->isGameOver);
    EXPECT_TRUE(bike_->controlCanvas->activeSelf());
}

TEST_F(BikeContactTest, TheThirdHurdleShowsTheFailurePanelOnceAndTheFourthOnlyCounts) {
    hit("Hurdle");
    // Both hurdle tags feed one counter, so this is the second hit and the panel must still be
    // hidden.
    hit("BigHurdle");
    EXPECT_FALSE(failed_->activeSelf());
    hit("Hurdle");
    EXPECT_EQ(bike_->counterToCheckHurdle, 3);
    EXPECT_TRUE(failed_->activeSelf());
    EXPECT_FALSE(hud_->GamePlayUI->activeSelf());
    EXPECT_FALSE(hud_->HeaderUI->activeSelf());
    // Hidden by hand, so that the fourth hit would be seen if it showed the panel again.
    failed_->setActive(false);
    hit("Hurdle");
    EXPECT_EQ(bike_->counterToCheckHurdle, 4);
    EXPECT_FALSE(failed_->activeSelf());
}

TEST_F(BikeContactTest, OnlyContactsNotTaggedCrashPlayTheCrashSound) {
    auto& crash = *bike_->bikeSounds.lowCrash;
    hit("Crash");
    EXPECT_FALSE(crash.isPlaying());
    // The tag silences the contact but doesn't make it free: the player starts at 100 and still
    // loses half a point.
    EXPECT_FLOAT_EQ(health_->hitPoints, 99.5f);
    hit("Wall");
    EXPECT_TRUE(crash.isPlaying());
}

TEST_F(BikeContactTest, RunningAnAnimalOverKillsItWhenItsHealthIsGoneAndPaysForIt) {
    auto economy = object("Economy")->addComponent<game::EconomyManager>();
    economy->cashAnimObj = object("CashPopup", false);
    economy->xpAnimObj = object("XpPopup", false);
    economy->animCashText = object("CashText")->addComponent<engine::Text>();
    economy->animXPText = object("XpText")->addComponent<engine::Text>();
    struct Case {
        int health;
        bool dies;
        int cash;
        int xp;
    };
    // One contact takes more than 100 has to spare but leaves 150 some health, so the second
    // animal dies and the first doesn't. A surviving animal pays nothing.
    for (const Case c : {Case{150, false, 0, 0}, Case{100, true, 50, 10}}) {
        SCOPED_TRACE(c.health);
        auto animal = object("Deer");
        animal->tag = "Flesh";
        // The animator is added before the AI, so it is already on the object when the AI arrives.
        auto body = animal->addComponent<engine::Animator>();
        auto ai = animal->addComponent<game::AnimalAI>();
        ai->health = c.health;
        // The totals are kept in the preferences and carry over between cases, so the reward is
        // measured as a difference.
        const int cash = engine::Prefs::getInt("totalCash");
        const int xp = engine::Prefs::getInt("currentXPs");
        engine::Collision contact;
        contact.gameObject = animal;
        bike_->onCollisionEnter(contact);
        EXPECT_EQ(ai->health, c.health - bike_->damageGiven);
        EXPECT_EQ(ai->_isDie, c.dies);
        EXPECT_EQ(body->isTriggerSet("Dead"), c.dies);
        EXPECT_EQ(engine::Prefs::getInt("totalCash") - cash, c.cash);
        EXPECT_EQ(engine::Prefs::getInt("currentXPs") - xp, c.xp);
    }
}

TEST_F(BikeTrackTest, AThrownRiderLeavesTheBikeUnconstrainedOnLooseWheels) {
    loadTrack();
    // Thrown as the rider's impact ray does it; the rider would re-seat at once with no rest time.
    engine::GameObject::findObjectOfType<game::BikeAnimation>()->timer = 5.0f;
    bike_->crash = true;
    seconds(0.1);
    EXPECT_EQ(bike_->myRigidbody->constraints, engine::RigidbodyConstraints::None);
    for (const auto& w : bike_->wheels) {
        // The wheels swap their colliders: the rolling one goes off and the plain one on the
        // visible wheel takes over, so the bike can tumble.
        EXPECT_FALSE(w.collider->enabled());
        EXPECT_TRUE(w.wheel->gameObject().getComponent<engine::Collider>()->enabled());
    }
    EXPECT_EQ(bike_->Wheelie, 0.0f);
    // With the rest time used up the rider is seated within the next frames, which must clear the
    // crash and undo the changes made to the bike.
    engine::GameObject::findObjectOfType<game::BikeAnimation>()->timer = 0.0f;
    seconds(0.1);
    EXPECT_FALSE(bike_->crash);
    // Roll is frozen again, so physics can't tip the ridden bike over sideways.
    EXPECT_EQ(bike_->myRigidbody->constraints, engine::RigidbodyConstraints::FreezeRotationZ);
    for (const auto& w : bike_->wheels) EXPECT_TRUE(w.collider->enabled());
}

// A gear from content or the console past the ratios is clamped before anything indexes them.
TEST_F(BikeTrackTest, AGearOutsideTheRatiosIsClampedAndLogged) {
    loadTrack();
    const int last = static_cast<int>(bike_->bikeSetting.gears.size()) - 1;
    const struct {
        int gear;
        // Covers one step outside at each end as well as extreme values. The smallest int also
        // shows that the check doesn't overflow.
        int clamped;
    } cases[] = {{-1, 0}, {last + 1, last}, {100000000, last}, {std::numeric_limits<int>::min(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gear);
        // A new capture for each case, so a message left from the one before can't satisfy the
        // check.
        engine::LogCapture log;
        bike_->currentGear = c.gear;
        bike_->fixedUpdate();
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "gear " + std::to_string(c.gear) + " is not one of its " +
                                                              std::to_string(last + 1) + " gears, using gear " +
                                                              std::to_string(c.clamped)));
        // The automatic gearbox may shift on from the clamped gear in the same step.
        EXPECT_GE(bike_->currentGear, 0);
        EXPECT_LE(bike_->currentGear, last);
    }
    engine::LogCapture log;
    // With no ratios at all there is no gear to clamp to. The step must still return, and log that
    // instead of indexing an empty list.
    bike_->bikeSetting.gears.clear();
    bike_->efficiencyTable.clear();
    bike_->fixedUpdate();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no gear ratios"));
}

TEST_F(BikeTrackTest, EveryPublicFieldAndOperationOfTheBikeIsReachableByName) {
    loadTrack();
    // Looked up by text, the way content or a console would find the type, so renaming a member
    // without its registered name shows up here.
    const engine::TypeInfo* info = engine::TypeRegistry::instance().byName("BikeControl");
    ASSERT_TRUE(info);
    // The spellings must match the registered names letter for letter, including the unusual ones.
    for (const char* name : {"_uiManager", "Particle", "SteerRotation", "steer2", "shifmotor", "curTorque", "flipRotate",
                             "distancecovered", "shiftDelay", "Pitch", "PitchDelay", "shiftTime", "w_rotate",
                             "myRigidbody", "deltaRotation1", "deltaRotation2", "wheels", "currentFuel", "steerAmount"})
        EXPECT_TRUE(info->field(name)) << name;
    for (const char* name : {"SetWheelComponent", "ShiftUp", "UpdateUIValues"}) EXPECT_TRUE(info->method(name)) << name;

    engine::ValueWriter w;
    // Reading through the type information turns the wheel list into JSON, so its size and its
    // nested fields can be checked by key.
    const nlohmann::json wheels = info->field("wheels")->get(*bike_, w);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[1]["drive"], true) << "the back wheel drives";
    engine::LiveValueReader r;
    // The number arrives as a double and has to end up in the bike's float field, which shows that
    // writing by name reaches the live object.
    info->field("curTorque")->set(*bike_, 42.0, r);
    EXPECT_FLOAT_EQ(bike_->curTorque, 42.0f);
}
