#include "TownEngine.h"

#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/bike/BikeAutopilot.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "kits/traffic/RoutePlanner.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/traffic/VehicleBuilder.h"
#include "kits/traffic/TrafficTypes.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the bike's solid contacts with traffic cars.
class CarContacts : public engine::Behaviour {
public:
    int count = 0;
    std::string last;
    void onCollisionEnter(const engine::Collision& collision) override {
        auto* other = collision.gameObject.get();
        if (!other || !other->compareTag("Car")) return;
        ++count;
        last = other->path();
    }
};

// The town, its paved roads, the traffic (30 cars) and the player bike with its riding camera,
// headless; every frame is one physics step.
class TownRideTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    TownRideTest() {
        engine_ = makeTownEngine();
    }

    void loadTown() {
        engine::Random::seed(11);
        ASSERT_TRUE(engine_->loadSceneNow(std::filesystem::path(KICKSTAND_TEST_DATA) / "scenes/TownRide.json"));
        bike_ = engine::GameObject::findObjectOfType<game::BikeControl>();
        camera_ = engine::GameObject::findObjectOfType<game::BikeCamera>();
        ASSERT_TRUE(bike_);
        ASSERT_TRUE(camera_);
        network_ = engine::Resources::loadAsset<kits::traffic::RoadNetwork>("World/Roads");
        ASSERT_TRUE(network_);
        engine_->frame(kStep);
    }

    // How far the bike is off the paving: outside every road band and junction disc by this much
    // (0 on the road).
    float offThePaving() const {
        const glm::vec3 p = bike_->transform().position();
        const glm::vec2 at(p.x, p.z);
        float best = 1e9f;
        for (const auto& j : network_->junctions())
            best = std::min(best, glm::distance(at, glm::vec2(j.position.x, j.position.z)) - j.radius);
        for (const auto& road : network_->roads()) {
            kits::traffic::Lane centre;
            for (glm::vec3 q : road.points) centre.points.push_back({q.x, p.y, q.z});
            best = std::min(best, centre.distanceTo(p) - road.width * 0.5f);
        }
        return std::max(best, 0.0f);
    }

    // The bike set down at `at`, standing still.
    void placeBikeAtRest(glm::vec3 at, const glm::quat& rotation) {
        bike_->transform().setPositionAndRotation(at, rotation);
        auto body = bike_->gameObject().getComponent<engine::Rigidbody>();
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }

    // The autopilot takes the bike, bound for `goal`.
    engine::Ref<game::BikeAutopilot> ridesTo(const engine::GameObject& goal) {
        auto pilot = bike_->gameObject().addComponent<game::BikeAutopilot>();
        pilot->bikeCamera = camera_;
        pilot->setWaypoints({engine::refOf(&goal.transform())});
        return pilot;
    }

    // Rides on for `seconds`; how far the bike had come when `car` got `beyond` along its lane
    // (-1 if it never did).
    float movedUntilItPasses(const kits::traffic::TrafficCar& car, float beyond, int seconds) {
        const glm::vec3 start = bike_->transform().position();
        float moved = -1.0f;
        for (int f = 0; f < seconds * 50; ++f) {
            engine_->frame(kStep);
            if (moved < 0.0f && car.distanceAlong() > beyond) moved = glm::distance(bike_->transform().position(), start);
        }
        return moved;
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<game::BikeControl> bike_;
    engine::Ref<game::BikeCamera> camera_;
    engine::Ref<kits::traffic::RoadNetwork> network_;
};

float length(const std::vector<glm::vec3>& route) {
    float total = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) total += glm::distance(route[i - 1], route[i]);
    return total;
}

// The places are ridden in one chain from the start area's road, each leg starting where the last
// one stopped, and back to the start area at the end. The lanes only turn round at dead ends, so
// a fresh start for every place would ride most of the town's loops again for each one: the
// chain reaches every place in a third of the riding. Traffic runs throughout: the bike brakes
// for the cars ahead and the cars stop behind the bike.
TEST_F(TownRideTest, TheAutopilotRidesToEveryNamedPlaceOnTheRoadThroughTraffic) {
    // The margin beyond the paving edge that a wheel may stray: the bike is 0.35 m wide.
    constexpr float kMargin = 0.5f;
    const std::vector<std::string> places{"GarageHut",  "BusStop",       "GasStation", "HousingColony",
                                          "OilShop",    "WaterPoint",    "HuntingGround", "CampSite",
                                          "HurdleCourse", "StartArea"};
    loadTown();
    auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
    ASSERT_TRUE(traffic);
    EXPECT_EQ(traffic->cars().size(), 30u);
    auto contacts = bike_->gameObject().addComponent<CarContacts>();
    auto pilot = bike_->gameObject().addComponent<game::BikeAutopilot>();
    pilot->bikeCamera = camera_;
    for (const auto& place : places) {
        SCOPED_TRACE(place);
        auto goal = engine::GameObject::find("/World/Town/Places/" + place);
        ASSERT_TRUE(goal);
        pilot->setWaypoints({engine::refOf(&goal->transform())});
        ASSERT_FALSE(pilot->route().empty());
        const float planned = length(pilot->route());
        // At least 6 m/s (speedometer 16) on average, with time to set off and to stop.
        const double limit = planned / 6.0 + 15.0;

        float farthestOff = 0.0f;
        glm::vec3 whereOff{0.0f};
        const double start = engine::Time::time();
        while (!pilot->arrived() && engine::Time::time() - start < limit) {
            engine_->frame(kStep);
            const float off = offThePaving();
            if (off > farthestOff) {
                farthestOff = off;
                whereOff = bike_->transform().position();
            }
            ASSERT_FALSE(bike_->crash) << "thrown off at " << bike_->transform().position().x << ", "
                                       << bike_->transform().position().z;
        }
        const glm::vec3 at = bike_->transform().position();
        EXPECT_TRUE(pilot->arrived()) << "after " << engine::Time::time() - start << " s, " << pilot->distanceToGoal()
                                      << " m short of " << planned << " m, at " << at.x << ", " << at.z;
        EXPECT_LT(farthestOff, kMargin) << "off the road at " << whereOff.x << ", " << whereOff.z;
        EXPECT_LT(glm::distance(at, pilot->route().back()), 6.0f);
        EXPECT_EQ(contacts->count, 0) << "ran into " << contacts->last;
    }
}

// A car standing with its nose over the bike's lane just ahead, out of the line of the bike's ray,
// keeps the autopilot waiting; the same car a lane further over is passed. Traffic is off, so the
// standing car is the only one.
TEST_F(TownRideTest, TheAutopilotWaitsForACarReachingIntoItsLaneButPassesOneBeside) {
    struct Case {
        float sideways;
        bool passes;
    };
    for (const Case c : {Case{1.2f, false}, Case{3.5f, true}}) {
        SCOPED_TRACE(c.sideways);
        loadTown();
        engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>()->gameObject().setActive(false);
        auto goal = engine::GameObject::find("/World/Town/Places/OilShop");
        ASSERT_TRUE(goal);
        auto pilot = ridesTo(*goal);
        const auto& route = pilot->route();
        ASSERT_GE(route.size(), 2u);
        // The car stands 9 m down the route's first straight, along the lane.
        float left = 9.0f;
        std::size_t i = 1;
        while (i + 1 < route.size() && left > glm::distance(route[i - 1], route[i])) {
            left -= glm::distance(route[i - 1], route[i]);
            ++i;
        }
        const glm::vec3 along = glm::normalize(route[i] - route[i - 1]);
        const glm::vec3 side = glm::normalize(glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f)));
        const glm::vec3 spot = route[i - 1] + along * left + side * c.sideways + glm::vec3(0.0f, 0.75f, 0.0f);
        auto car = kits::traffic::VehicleBuilder::build(kits::traffic::VehicleKind::Car, 0, nullptr);
        car->setEnabled(false);  // it stands where it is put
        car->transform().setPositionAndRotation(spot - glm::vec3(0.0f, 0.75f, 0.0f), engine::Rotation::lookRotation(along));
        auto contacts = bike_->gameObject().addComponent<CarContacts>();

        // Where the bike stands behind the car, and how far back it goes once it has waited there.
        float closest = -1e9f, afterWaiting = 1e9f;
        for (int f = 0; f < 15 * 50; ++f) {
            engine_->frame(kStep);
            const float at = glm::dot(bike_->transform().position() - spot, along);
            if (f < 5 * 50) closest = std::max(closest, at);
            else afterWaiting = std::min(afterWaiting, at);
        }
        const float passed = glm::dot(bike_->transform().position() - spot, along);
        EXPECT_EQ(contacts->count, 0);
        if (c.passes) {
            EXPECT_GT(passed, 20.0f) << "held up by the car beside its lane";
        } else {
            EXPECT_LT(passed, -2.0f) << "rode up to the car";
            EXPECT_LT(bike_->speed, 2.0f);
            // A car that stays put may be waiting for the bike: after a few seconds nose to nose
            // the bike backs off a little and gives it room, then rides up again.
            EXPECT_LT(afterWaiting, closest - 0.5f) << "never backed off from the car it waited behind";
            EXPECT_GT(afterWaiting, closest - 6.0f) << "backed off too far";
        }
    }
}

// The traffic meets the real bike: a car coming up behind it where it stands stops short of it, and
// drives on once the bike has ridden away.
TEST_F(TownRideTest, ACarStopsBehindTheStandingBikeAndGoesOnWhenItRidesAway) {
    loadTown();
    auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
    ASSERT_TRUE(traffic);
    for (const auto& other : traffic->cars()) engine::Object::destroy(other->gameObjectRef());
    const auto& lanes = network_->lanes();
    const auto longest = std::max_element(lanes.begin(), lanes.end(), [](const auto& a, const auto& b) { return a.length() < b.length(); });
    ASSERT_GT(longest->length(), 80.0f);
    const int lane = static_cast<int>(longest - lanes.begin());
    auto car = traffic->spawnCar(kits::traffic::VehicleKind::Car, lane, 5.0f);
    ASSERT_TRUE(car);

    constexpr float kBikeAt = 50.0f;
    const glm::vec3 at = longest->pointAt(kBikeAt), ahead = longest->pointAt(kBikeAt + 1.0f);
    placeBikeAtRest(at + glm::vec3(0.0f, 1.0f, 0.0f), engine::Rotation::lookRotation(glm::normalize(ahead - at)));

    for (int f = 0; f < 15 * 50; ++f) engine_->frame(kStep);
    EXPECT_LT(car->speed(), 0.05f);
    const float carFront = car->distanceAlong() + kits::traffic::vehicleSize(car->kind).z * 0.5f;
    const float gap = kBikeAt - 1.1f - carFront;  // the bike's back wheel is about 1.1 m behind its middle
    EXPECT_GE(gap, car->safeGap - 0.6f) << "stopped short of the bike";
    EXPECT_LE(gap, car->safeGap + 2.0f) << "but close up";

    camera_->BikeAccelForward(1.0f);
    for (int f = 0; f < 6 * 50; ++f) engine_->frame(kStep);
    EXPECT_GT(car->speed(), 3.0f) << "the way is clear again";
    EXPECT_GT(car->distanceAlong(), carFront + 5.0f);
}

// Setting off from the gas station's forecourt, the bike lets a car coming up Station Road go by
// before it pulls out into that lane, then follows it: a car looks down its lane's middle and would
// run into a bike angling in at the side.
TEST_F(TownRideTest, TheAutopilotPullsOutOfTheForecourtBehindACarComingAlongTheLane) {
    loadTown();
    auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
    ASSERT_TRUE(traffic);
    for (const auto& other : traffic->cars()) engine::Object::destroy(other->gameObjectRef());
    const glm::vec3 forecourt(9.5f, 0.0f, -159.8f);
    const auto join = kits::traffic::RoutePlanner::nearest(*network_, forecourt);
    ASSERT_GE(join.lane, 0);
    ASSERT_LT(glm::distance(join.point, glm::vec3(1.75f, join.point.y, -159.8f)), 1.0f) << "not Station Road's way north";
    auto car = traffic->spawnCar(kits::traffic::VehicleKind::Car, join.lane, join.along - 60.0f);
    ASSERT_TRUE(car);
    placeBikeAtRest(forecourt + glm::vec3(0.0f, 1.0f, 0.0f),
                    engine::Rotation::lookRotation(glm::normalize(glm::vec3(-1.0f, 0.0f, 0.5f))));
    // The car gets up to speed down the road; the bike would set off when it is a second and a half away.
    for (int f = 0; f < 20 * 50 && car->distanceAlong() < join.along - 14.0f; ++f) engine_->frame(kStep);
    ASSERT_GT(car->speed(), 7.0f);
    auto goal = engine::GameObject::find("/World/Town/Places/OilShop");
    ASSERT_TRUE(goal);
    auto contacts = bike_->gameObject().addComponent<CarContacts>();
    ridesTo(*goal);
    const glm::vec3 start = bike_->transform().position();
    const float movedBeforeThePass = movedUntilItPasses(*car, join.along + 3.0f, 10);
    EXPECT_EQ(contacts->count, 0) << contacts->last;
    ASSERT_GE(movedBeforeThePass, 0.0f) << "the car never came past";
    EXPECT_LT(movedBeforeThePass, 1.5f) << "pulled out in front of the car";
    EXPECT_GT(glm::distance(bike_->transform().position(), start), 20.0f) << "never pulled out once the car had gone by";
}

// A car's knock can leave the bike lying on its back with the rider still on (a throw takes a
// crash at speed), where the throttle moves it no more: the autopilot presses the reset, as a
// player would, and rides on.
TEST_F(TownRideTest, TheAutopilotStandsTheBikeUpWhenACarHasKnockedItOver) {
    loadTown();
    engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>()->gameObject().setActive(false);
    const auto lane = kits::traffic::RoutePlanner::nearest(*network_, glm::vec3(-301.75f, 0.0f, 80.0f));
    ASSERT_GE(lane.lane, 0);
    placeBikeAtRest(lane.point + glm::vec3(0.0f, 0.6f, 0.0f), engine::Rotation::euler(0.0f, 180.0f, 180.0f));
    for (int f = 0; f < 50; ++f) engine_->frame(kStep);
    ASSERT_LT(bike_->transform().up().y, -0.9f) << "the bike did not stay on its back";
    ASSERT_FALSE(bike_->crash);
    auto goal = engine::GameObject::create("Goal");
    goal->transform().setPosition(glm::vec3(-301.75f, 0.0f, 30.0f));
    auto pilot = ridesTo(*goal);
    ASSERT_FALSE(pilot->route().empty());
    const glm::vec3 start = bike_->transform().position();
    for (int f = 0; f < 10 * 50 && !pilot->arrived(); ++f) engine_->frame(kStep);
    EXPECT_GT(bike_->transform().up().y, 0.9f) << "still lying over";
    EXPECT_GT(glm::distance(bike_->transform().position(), start), 30.0f) << "never rode on";
}

// Standing on the road facing away from its way, the bike turns round across both lanes at full
// lock: it waits for a car coming up the far lane behind it to go by, then turns. A car looks
// down its lane's middle and would run into a bike sweeping in from the side.
TEST_F(TownRideTest, TheAutopilotTurnsRoundBehindACarComingAlongTheRoad) {
    loadTown();
    auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>();
    ASSERT_TRUE(traffic);
    for (const auto& other : traffic->cars()) engine::Object::destroy(other->gameObjectRef());
    // Camp Road's straight: the bike on the kerb side of the way south, facing north; the car
    // coming north up the other lane.
    const auto north = kits::traffic::RoutePlanner::nearest(*network_, glm::vec3(-298.25f, 0.0f, 60.0f));
    ASSERT_GE(north.lane, 0);
    ASSERT_LT(glm::distance(north.point, glm::vec3(-298.25f, north.point.y, 60.0f)), 1.0f) << "not Camp Road's way north";
    const glm::vec3 spot = north.point - glm::vec3(4.25f, 0.0f, 0.0f);
    auto car = traffic->spawnCar(kits::traffic::VehicleKind::Car, north.lane, north.along - 70.0f);
    ASSERT_TRUE(car);
    placeBikeAtRest(spot + glm::vec3(0.0f, 1.0f, 0.0f), engine::Rotation::lookRotation(glm::vec3(0.0f, 0.0f, 1.0f)));
    // The car gets up to speed; the bike would start its turn when the car is about two seconds away.
    for (int f = 0; f < 20 * 50 && car->distanceAlong() < north.along - 20.0f; ++f) engine_->frame(kStep);
    ASSERT_GT(car->speed(), 7.0f);
    auto goal = engine::GameObject::create("Goal");
    goal->transform().setPosition(glm::vec3(-301.75f, 0.0f, 15.0f));
    auto contacts = bike_->gameObject().addComponent<CarContacts>();
    ridesTo(*goal);
    const glm::vec3 start = bike_->transform().position();
    const float movedBeforeThePass = movedUntilItPasses(*car, north.along + 6.0f, 12);
    EXPECT_EQ(contacts->count, 0) << contacts->last;
    ASSERT_GE(movedBeforeThePass, 0.0f) << "the car never came past";
    EXPECT_LT(movedBeforeThePass, 1.5f) << "turned in front of the car";
    EXPECT_LT(bike_->transform().position().z, start.z - 20.0f) << "never turned round and rode off south";
}

}  // namespace
