/*
 * Runs the scoring and warnings around a player bike in an engine with physics, at fixed steps of
 * 0.02 s. A test places cars, triggers and the bike by hand, sets the speed on the disabled
 * BikeControl, steps the engine and reads XP, popups and panels. Passing cars are noticed by rays
 * from two markers and latch until the ray loses them; wrong-way riding is judged by whether the
 * distance to the destination has grown since the last look. Both remember an earlier state, so
 * the order of moves and steps within a test matters.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeDrowningInWater.h"
#include "game/bike/OverTakeEarnedPoints.h"
#include "game/bike/WrongDirMechanism.h"
#include "game/bike/WrongTurn.h"
#include "game/core/ConstantsManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/VehicleBuilder.h"
#include "kits/traffic/VehicleKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace game;

namespace {

// A headless engine with physics, the HUD objects the traffic scoring shows, and a player bike
// whose BikeControl is switched off so that the tests set its speed and grounding by hand.
class TrafficScoringTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    TrafficScoringTest() {
        engine_ = std::make_unique<engine::Engine>();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        engine::GameObject::create("Constants")->addComponent<ConstantsManager>();
        auto hud = engine::GameObject::create("HUD");
        ui_ = hud->addComponent<UIManager>();
        // The warning and the popups start hidden and the other panels shown, so a change either
        // way can be seen.
        ui_->WrongDirectionPanel = panel("WrongDirectionPanel", false);
        ui_->GamePlayUI = panel("GamePlayUI", true);
        ui_->HeaderUI = panel("HeaderUI", true);
        ui_->instructionPanel = panel("instructionPanel", true);
        auto economy = engine::GameObject::create("Economy")->addComponent<EconomyManager>();
        economy->xpOverTookObj = panel("OverTookPopup", false);
        economy->xpSurvivedObj = panel("SurvivedPopup", false);
        economy->animXPOverTookText = engine::GameObject::create("OverTookText")->addComponent<engine::Text>();
        economy->animXPSurvivedText = engine::GameObject::create("SurvivedText")->addComponent<engine::Text>();
        economy_ = economy;
        gameplay_ = engine::GameObject::create("GamePlay")->addComponent<GamePlayManager>();
        gameplay_->levelFailed = panel("levelFailed", false);

        auto bike = engine::GameObject::create("Bike");
        bike->tag = "Player";
        // Kept inactive while the components are added, so BikeControl is already disabled when
        // the bike wakes and does not try to ride.
        bike->setActive(false);
        bikeControl_ = bike->addComponent<BikeControl>();
        bikeControl_->setEnabled(false);
        wrongWay_ = bike->addComponent<WrongDirMechanism>();
        bike->setActive(true);
        bike_ = bike;
        // Gives a second way to the bike besides BikeControl::Instance(), which yields nothing
        // while the bike is inactive.
        engine::GameObject::create("References")->addComponent<ReferenceManager>()->playerBike = bike;

        auto rider = engine::GameObject::create("Rider");
        scoring_ = rider->addComponent<OverTakeEarnedPoints>();
        scoring_->myBike = bike->transformRef();
        // 6 m apart, so a car turned across one marker's ray stays clear of the other's.
        scoring_->leftOverTake = marker("LeftMarker", {-3, 1, 0});
        scoring_->rightOverTake = marker("RightMarker", {3, 1, 0});
        steps(1);
    }

    engine::Ref<engine::GameObject> panel(const std::string& name, bool active) {
        auto go = engine::GameObject::create(name);
        go->setActive(active);
        return go;
    }

    engine::Ref<engine::Transform> marker(const std::string& name, glm::vec3 at) {
        auto go = engine::GameObject::create(name);
        go->transform().setPosition(at);
        return go->transformRef();
    }

    // A traffic car standing on the road `distance` ahead of a marker (to its near side), turned
    // `yaw` degrees.
    engine::Ref<engine::GameObject> carAhead(const engine::Ref<engine::Transform>& m, float distance, float yaw) {
        auto car = kits::traffic::VehicleBuilder::build(kits::traffic::VehicleKind::Car, 0, nullptr);
        const glm::vec3 size = kits::traffic::vehicleSize(kits::traffic::VehicleKind::Car);
        const float turn = glm::radians(yaw);
        // Half of what the turned car takes up along the road: half of size.z at 0 or 180 degrees,
        // half of size.x at 90. Added to the distance, it puts the car's near face, not its
        // centre, that far from the marker.
        const float halfDepth = 0.5f * (std::abs(std::cos(turn)) * size.z + std::abs(std::sin(turn)) * size.x);
        car->transform().setPosition(glm::vec3(m->position().x, 0.0f, m->position().z + distance + halfDepth));
        car->transform().setRotation(engine::Rotation::euler(0, yaw, 0));
        return car->gameObjectRef();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kStep);
    }

    int xp() const { return engine::Prefs::getInt("currentXPs"); }

    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<UIManager> ui_;
    engine::Ref<EconomyManager> economy_;
    engine::Ref<GamePlayManager> gameplay_;
    engine::Ref<engine::GameObject> bike_;
    engine::Ref<BikeControl> bikeControl_;
    engine::Ref<WrongDirMechanism> wrongWay_;
    engine::Ref<OverTakeEarnedPoints> scoring_;
};

struct PassCase {
    const char* what;
    float speed;
    float yaw;  // the car's turn about the vertical: 180 gives rotation y 1, 0 gives 0
    float distance;
    int xp;
    const char* popup;  // nullptr: none
    // Whether the side counts as occupied after the step, which can be true although nothing was
    // paid.
    bool latched;
};

}  // namespace

// Heading picks the kind of pass and speed the amount. Overtaking pays 2 at 40, 5 at 60 and 10
// just above; an oncoming car pays 2 at 50 and 5 at 55. A turn of 90 degrees gives a rotation y of
// about 0.71, neither 1 nor 0, so it latches without pay. A pass that is too slow does not latch,
// whereas one at 0.5 m or nearer does.
TEST_F(TrafficScoringTest, APassScoresByHeadingAndSpeedBand) {
    for (const PassCase& c : {
             PassCase{"overtake at exactly 40", 40.0f, 180, 1.5f, 2, "OverTookPopup", true},
             PassCase{"just below 40: nothing", 39.9f, 180, 1.5f, 0, nullptr, false},
             PassCase{"overtake at exactly 60", 60.0f, 180, 1.5f, 5, "OverTookPopup", true},
             PassCase{"overtake just above 60", 60.1f, 180, 1.5f, 10, "OverTookPopup", true},
             PassCase{"oncoming at 50: survived", 50.0f, 0, 1.5f, 2, "SurvivedPopup", true},
             PassCase{"oncoming at 55", 55.0f, 0, 1.5f, 5, "SurvivedPopup", true},
             PassCase{"heading in between pays nothing", 70.0f, 90, 1.5f, 0, nullptr, true},
             PassCase{"a hit at 0.5 latches but pays nothing", 45.0f, 180, 0.5f, 0, nullptr, true},
             PassCase{"a hit nearer than 0.5 too", 45.0f, 180, 0.3f, 0, nullptr, true},
         }) {
        SCOPED_TRACE(c.what);
        auto car = carAhead(scoring_->leftOverTake, c.distance, c.yaw);
        bikeControl_->speed = c.speed;
        const int before = xp();
        steps(1);
        EXPECT_EQ(xp() - before, c.xp);
        EXPECT_EQ(scoring_->isTrafficDetectLeftSide, c.latched);
        EXPECT_FALSE(scoring_->isTrafficDetectRightSide);
        for (const char* popup : {"OverTookPopup", "SurvivedPopup"})
            EXPECT_EQ(engine::GameObject::find(std::string("/") + popup)->activeSelf(), c.popup && std::string(c.popup) == popup)
                << popup;
        // Keeps the rows apart: with the car gone, one step lets the ray lose it and clears the
        // latch. The popups are hidden by hand, so the next row can tell which one it raised.
        engine::Object::destroy(car);
        bikeControl_->speed = 0;
        steps(1);
        for (const char* popup : {"OverTookPopup", "SurvivedPopup"}) engine::GameObject::find(std::string("/") + popup)->setActive(false);
    }
}

TEST_F(TrafficScoringTest, AVehicleAlongsideScoresOnceUntilTheRayLosesIt) {
    bikeControl_->speed = 65;
    auto car = carAhead(scoring_->rightOverTake, 1.0f, 180);
    const int before = xp();
    // At speed 65 a pass is worth 10, so scoring on all 20 steps would give 200.
    steps(20);
    EXPECT_EQ(xp() - before, 10) << "many steps alongside, one pass";
    EXPECT_TRUE(scoring_->isTrafficDetectRightSide);

    // Ten metres further on, the car is out of the ray's reach. The step there is needed to
    // release the latch before the car comes back.
    car->transform().setPosition(car->transform().position() + glm::vec3(0, 0, 10));
    steps(1);
    EXPECT_FALSE(scoring_->isTrafficDetectRightSide);
    car->transform().setPosition(car->transform().position() - glm::vec3(0, 0, 10));
    steps(1);
    EXPECT_EQ(xp() - before, 20) << "a new pass after the ray lost it";
}

TEST_F(TrafficScoringTest, AirborneTheRaysTiltDown) {
    bikeControl_->speed = 45;
    bikeControl_->grounded = false;
    // Below the level ray: 2 m ahead the tilted ray has come down 0.49 m.
    auto car = carAhead(scoring_->leftOverTake, 1.2f, 180);
    // Lowered by 0.85 m, the car lies under the level ray at height 1 but in the way of the tilted
    // one. The second car stands in the same place, so the grounded flag decides between a hit and
    // a miss.
    car->transform().setPosition(car->transform().position() - glm::vec3(0, 0.85f, 0));
    const int before = xp();
    steps(1);
    EXPECT_EQ(xp() - before, 2);
    bikeControl_->grounded = true;
    engine::Object::destroy(car);
    // This step clears the first car's latch, which could otherwise be mistaken for a hit on the
    // second car.
    steps(1);
    auto low = carAhead(scoring_->leftOverTake, 1.2f, 180);
    low->transform().setPosition(low->transform().position() - glm::vec3(0, 0.85f, 0));
    steps(2);
    EXPECT_FALSE(scoring_->isTrafficDetectLeftSide) << "level, the ray passes over it";
}

// A call compares the distance with the stored one and then stores it: 100 against 0 is farther,
// 90 against 100 is nearer, 90 against 90 does not count as wrong, and 95 against 90 is farther
// again.
TEST_F(TrafficScoringTest, WrongWayFollowsTheDistanceToTheDestination) {
    auto goal = marker("Goal", {0, 0, 100});
    wrongWay_->destination = goal;
    wrongWay_->dist = 0;
    // Disabled so that stepping cannot move dist on; the calls below do it.
    wrongWay_->setEnabled(false);
    EXPECT_TRUE(wrongWay_->CheckDirection()) << "farther than the scene value";
    EXPECT_FLOAT_EQ(wrongWay_->dist, 100);
    bike_->transform().setPosition({0, 0, 10});
    EXPECT_FALSE(wrongWay_->CheckDirection());
    EXPECT_FALSE(wrongWay_->CheckDirection()) << "unchanged distance";
    EXPECT_FLOAT_EQ(wrongWay_->dist, 90);
    bike_->transform().setPosition({0, 0, 5});
    EXPECT_TRUE(wrongWay_->CheckDirection());
}

// The distance starts at 100 and runs 105, 100, 95, 90, 100 and 110. The first move away shows the
// panel, which then stays up at speeds 10 and 11 although the bike is getting nearer, until 12
// lets it change. The last move is the wrong way at speed 30, yet the completed level keeps the
// panel off while isBikeWrongWay is still set.
TEST_F(TrafficScoringTest, TheWarningShowsAboveSpeed11UnlessTheLevelIsComplete) {
    wrongWay_->destination = marker("Goal", {0, 0, 100});
    wrongWay_->dist = 100;
    auto& panel = *ui_->WrongDirectionPanel;
    const auto rideTo = [&](float z, float speed) {
        bike_->transform().setPosition({0, 0, z});
        bikeControl_->speed = speed;
        steps(1);
    };
    rideTo(-5, 20);
    EXPECT_TRUE(panel.activeSelf()) << "riding away";
    rideTo(0, 10);
    EXPECT_TRUE(panel.activeSelf()) << "below 11 the panel keeps its state";
    rideTo(5, 11);
    EXPECT_TRUE(panel.activeSelf()) << "at 11 too";
    rideTo(10, 12);
    EXPECT_FALSE(panel.activeSelf()) << "back on course";
    rideTo(0, 5);
    EXPECT_FALSE(panel.activeSelf()) << "slow, the warning stays off";
    gameplay_->isLevelComplete = true;
    rideTo(-10, 30);
    EXPECT_FALSE(panel.activeSelf()) << "nothing after the level is complete";
    EXPECT_TRUE(wrongWay_->isBikeWrongWay);
}

TEST_F(TrafficScoringTest, AfterAWrongTurnTheWarningStaysOff) {
    wrongWay_->destination = marker("Goal", {0, 0, 100});
    wrongWay_->dist = 100;
    bikeControl_->speed = 20;
    bike_->transform().setPosition({0, 0, -5});
    steps(1);
    // The warning has to be up first, so that the wrong turn can be seen to take it down.
    ASSERT_TRUE(ui_->WrongDirectionPanel->activeSelf());

    auto trigger = engine::GameObject::create("WrongTurn");
    trigger->transform().setPosition({0, 0, -20});
    trigger->addComponent<engine::BoxCollider>()->isTrigger = true;
    trigger->getComponent<engine::BoxCollider>()->size = {10, 10, 4};
    trigger->addComponent<WrongTurn>();
    // A body with another tag enters the trigger first and must leave the wrong-way check running.
    auto body = engine::GameObject::create("Body");
    body->tag = "PlayerBody";
    body->addComponent<engine::Rigidbody>()->isKinematic = true;
    body->addComponent<engine::BoxCollider>();
    body->transform().setPosition({0, 0, -20});
    steps(2);
    EXPECT_TRUE(wrongWay_->enabled()) << "only the tag \"Player\" itself counts";

    // Without a body and a collider the bike would enter the trigger unnoticed. Being kinematic,
    // it stays where the test puts it.
    bike_->addComponent<engine::Rigidbody>()->isKinematic = true;
    bike_->addComponent<engine::BoxCollider>();
    engine::Object::destroy(body);
    bike_->transform().setPosition({0, 0, -20});
    steps(2);
    EXPECT_FALSE(wrongWay_->enabled());
    EXPECT_FALSE(ui_->WrongDirectionPanel->activeSelf());
    // 20 steps are 0.4 s, enough to pass the 0.3 s after which the trigger is destroyed and its
    // reference tests false.
    steps(20);
    EXPECT_FALSE(trigger) << "the trigger goes after 0.3 s";

    // Now 140 from the goal and still at speed 20, which would raise the panel if the component
    // were enabled.
    bike_->transform().setPosition({0, 0, -40});
    steps(5);
    EXPECT_FALSE(ui_->WrongDirectionPanel->activeSelf()) << "riding away no longer warns";
}

TEST_F(TrafficScoringTest, FallingInTheLakeShowsTheFailurePanel) {
    auto lake = engine::GameObject::create("Lake");
    // With a height of 2 the box spans -4 to -2, and both visitors are put at its centre. The
    // untagged stone goes in first and must change nothing.
    lake->transform().setPosition({0, -3, 50});
    lake->addComponent<engine::BoxCollider>()->isTrigger = true;
    lake->getComponent<engine::BoxCollider>()->size = {40, 2, 40};
    lake->addComponent<BikeDrowningInWater>();
    auto stone = engine::GameObject::create("Stone");
    stone->addComponent<engine::Rigidbody>()->isKinematic = true;
    stone->addComponent<engine::BoxCollider>();
    stone->transform().setPosition({0, -3, 50});
    steps(2);
    EXPECT_FALSE(gameplay_->levelFailed->activeSelf()) << "only the player drowns";

    auto rider = engine::GameObject::create("Rider");
    // The tag is what sets the rider apart from the stone, which has the same kind of body and
    // collider in the same place.
    rider->tag = "RiderPlayer";
    rider->addComponent<engine::Rigidbody>()->isKinematic = true;
    rider->addComponent<engine::BoxCollider>();
    rider->transform().setPosition({0, -3, 50});
    steps(2);
    EXPECT_TRUE(gameplay_->levelFailed->activeSelf());
    for (const auto& hidden : {ui_->GamePlayUI, ui_->HeaderUI, ui_->WrongDirectionPanel, ui_->instructionPanel})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
}

TEST_F(TrafficScoringTest, AWrongTurnReachedOnFootSwitchesTheParkedBikesWarningOff) {
    auto trigger = engine::GameObject::create("WrongTurn");
    trigger->transform().setPosition({30, 0, 0});
    trigger->addComponent<engine::BoxCollider>()->isTrigger = true;
    trigger->addComponent<WrongTurn>();
    // With the bike inactive there is no instance to ask, so the warning has to be found through
    // ReferenceManager's playerBike, which still refers to the parked bike.
    bike_->setActive(false);
    ASSERT_FALSE(BikeControl::Instance()) << "no active bike while the rider walks";

    auto walker = engine::GameObject::create("Walker");
    // The walker carries the tag that WrongTurn reacts to, since on foot it is not the bike that
    // touches the trigger.
    walker->tag = "Player";
    walker->addComponent<engine::Rigidbody>()->isKinematic = true;
    walker->addComponent<engine::BoxCollider>();
    walker->transform().setPosition({30, 0, 0});
    steps(2);
    EXPECT_FALSE(wrongWay_->enabled()) << "the parked bike of the references";
}
