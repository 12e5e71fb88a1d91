/*
 * Drives simulated road traffic through a headless engine and checks the motion that comes out.
 * Each test hands a road network to the fixture's traffic(), spawns cars or lets the density do
 * it, steps whole frames and then reads positions, speeds and lanes back from the cars. Junction
 * lights are set with restartWith(), so that a test knows which arm is green instead of waiting
 * for the cycle. Tests that run several cases in a loop destroy the traffic root after each case,
 * because the next call of traffic() builds another one in the same engine.
 */
#include "TrafficFixture.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "kits/traffic/TrafficPaint.h"
#include "kits/traffic/RoadBuilder.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

using namespace kits::traffic;
using nlohmann::json;

namespace {

// A lit crossing with four roads, dead ends 150 m out.
json litCrossing() {
    // The roads stop 8 m from the centre, which is the radius of "Cross", so the lanes from the
    // south end at z = -8. CarsStopAtARedLightAndGoOnGreen uses that figure as its stop line, so
    // the two must change together.
    return json::parse(R"({"kind": "road network",
        "junctions": [{"name": "Cross", "position": [0, 0, 0], "radius": 8, "light": true},
                      {"name": "S", "position": [0, 0, -158]}, {"name": "N", "position": [0, 0, 158]},
                      {"name": "W", "position": [-158, 0, 0]}, {"name": "E", "position": [158, 0, 0]}],
        "roads": [{"name": "South", "from": "S", "to": "Cross", "points": [[0, 0, -150], [0, 0, -8]]},
                  {"name": "North", "from": "Cross", "to": "N", "points": [[0, 0, 8], [0, 0, 150]]},
                  {"name": "West", "from": "W", "to": "Cross", "points": [[-150, 0, 0], [-8, 0, 0]]},
                  {"name": "East", "from": "Cross", "to": "E", "points": [[8, 0, 0], [150, 0, 0]]}]})");
}

// A square ring of two-lane roads, with rounded corners, joined by junctions at the corners.
json ring() {
    json doc = json::parse(R"({"kind": "road network", "junctions": [], "roads": []})");
    // The second component of these vectors is world z, not height; y is written as 0 wherever
    // they go into the JSON.
    const glm::vec2 corners[4] = {{0, 0}, {160, 0}, {160, 160}, {0, 160}};
    for (int i = 0; i < 4; ++i)
        doc["junctions"].push_back(
            {{"name", "C" + std::to_string(i)}, {"position", {corners[i].x, 0, corners[i].y}}, {"radius", 16}});
    // The remainder by 4 joins the last side back to corner 0 and so closes the ring. The 16 m cut
    // off both ends of a side equals the junction radius, so each road begins and ends on the rim.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i];
        const glm::vec2 b = corners[(i + 1) % 4];
        const glm::vec2 d = glm::normalize(b - a);
        const glm::vec2 p0 = a + d * 16.0f;
        // Bows the side 6 m towards the inside of the ring, so the cars have a bend to follow
        // between corners. Side 0 runs from (0, 0) to (160, 0): d is (1, 0), its perpendicular is
        // (0, 1), and the points become (16, 0), (80, 6) and (144, 0).
        const glm::vec2 p1 = a + (b - a) * 0.5f + glm::vec2(-d.y, d.x) * 6.0f;
        const glm::vec2 p2 = b - d * 16.0f;
        doc["roads"].push_back({{"name", "Side" + std::to_string(i)},
                                {"from", "C" + std::to_string(i)},
                                {"to", "C" + std::to_string((i + 1) % 4)},
                                {"width", 7},
                                {"speedLimit", 14},
                                {"points", {{p0.x, 0, p0.y}, {p1.x, 0, p1.y}, {p2.x, 0, p2.y}}}});
    }
    return doc;
}

// Whether two vehicles' footprints (boxes seen from above) intersect.
bool footprintsOverlap(const TrafficCar& a, const TrafficCar& b) {
    // Each axis in `ax` belongs to the half extent of the same place in `half`: right with half
    // the width, forward with half the length. Swapping one without the other would turn the box
    // by 90 degrees.
    struct Box {
        glm::vec2 c, ax[2];
        glm::vec2 half;
    };
    const auto box = [](const TrafficCar& car) {
        const glm::vec3 f = car.transform().forward();
        const glm::vec3 r = car.transform().right();
        const glm::vec3 s = vehicleSize(car.kind);
        const glm::vec3 p = car.transform().position();
        // Leaving out y shortens the direction of a car on a slope, so the axes are normalized
        // again. Height plays no part: two cars one above the other count as overlapping.
        return Box{{p.x, p.z}, {glm::normalize(glm::vec2(r.x, r.z)), glm::normalize(glm::vec2(f.x, f.z))}, {s.x / 2, s.z / 2}};
    };
    const Box ba = box(a), bb = box(b);
    const glm::vec2 d = bb.c - ba.c;
    // Separating axis test: two rectangles are apart exactly when a gap shows along one of their
    // four side directions. Two parallel cars 2 m wide and 3 m apart sideways give 3 > 1 + 1 on
    // the right axis, so they are clear. Boxes that just touch count as overlapping, since the
    // comparison is strict.
    for (const Box* owner : {&ba, &bb}) {
        for (glm::vec2 axis : owner->ax) {
            const auto reach = [&](const Box& x) {
                return x.half.x * std::abs(glm::dot(x.ax[0], axis)) + x.half.y * std::abs(glm::dot(x.ax[1], axis));
            };
            if (std::abs(glm::dot(d, axis)) > reach(ba) + reach(bb)) return false;
        }
    }
    return true;
}

// Holds only for a car heading along +z, as half the length is added to z whatever the rotation.
float frontZ(const TrafficCar& car) { return car.transform().position().z + vehicleSize(car.kind).z / 2; }

// Drives the traffic for `count` steps, checking every few that each car's middle keeps to its
// lane away from the junctions and that no two cars overlap; returns their mean speed.
float driveOrderly(TrafficTest& t, const RoadNetwork& network, const std::vector<engine::Ref<TrafficCar>>& cars, int count) {
    std::vector<glm::vec3> last;
    for (const auto& c : cars) last.push_back(c->transform().position());
    float travelled = 0;
    for (int step = 0; step < count; ++step) {
        t.steps(1);
        // Samples after steps 1, 6, 11 and so on, a tenth of a second apart. The distance
        // travelled is the sum of the straight lines between samples.
        if (step % 5) continue;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const TrafficCar& a = *cars[i];
            const glm::vec3 p = a.transform().position();
            travelled += glm::distance(p, last[i]);
            last[i] = p;
            bool inJunction = false;
            // Half the vehicle's length is added to the radius, so the lane check is also dropped
            // while the car's ends may still be in the junction and its body is swinging into or
            // out of a turn. The overlap check below goes on everywhere.
            for (const auto& j : network.junctions())
                inJunction |= glm::distance(p, j.position) < j.radius + vehicleSize(a.kind).z / 2;
            // Its middle may cut a bend a little, but never leaves the lane.
            const auto& lane = network.lanes()[a.lane()];
            if (!inJunction) {
                // A quarter of the lane's width either side of the line: 0.875 m for a lane of 3.5
                // m.
                EXPECT_LE(lane.distanceTo(p), lane.width / 4) << "step " << step << " car " << i;
            }
            for (std::size_t k = i + 1; k < cars.size(); ++k)
                EXPECT_FALSE(footprintsOverlap(a, *cars[k])) << "step " << step << " cars " << i << " and " << k;
        }
        // Ends the run at the first bad sample rather than repeating the message for thousands of
        // steps. The 0 also fails the callers' check on the mean speed. Failures recorded earlier
        // in the same test count here too.
        if (::testing::Test::HasFailure()) return 0;
    }
    // Metres per car over simulated seconds: 3000 steps of 0.02 s are 60 s. `cars` must not be
    // empty, or this would be 0 / 0.
    return travelled / static_cast<float>(cars.size()) / (static_cast<float>(count) * static_cast<float>(TrafficTest::kStep));
}

}  // namespace

TEST_F(TrafficTest, CarsOnARingKeepTheirLanesAndNeverOverlap) {
    // Called with a density, the system fills the roads itself, so no car is spawned by hand here.
    auto& system = traffic(ring(), 40.0f);
    ASSERT_GE(system.cars().size(), 15u) << "the density fills the ring";
    EXPECT_GT(driveOrderly(*this, *network_, system.cars(), 3000), 8.0f) << "and it flows near the 14 m/s limit";
}

TEST_F(TrafficTest, TheTownRoadsArePavedAndCarryThirtyCarsInOrder) {
    auto doc = engine::Resources::readJson(std::string(KICKSTAND_ASSETS_DIR) + "/resources/World/Roads.json");
    ASSERT_TRUE(doc);
    auto& system = traffic(*doc, 100.0f);
    EXPECT_EQ(system.cars().size(), 30u) << "maxCars caps the density";
    auto roads = engine::GameObject::create("Roads");
    // The builder is added while its object is inactive, so that `network` is set by the time it
    // wakes.
    roads->setActive(false);
    roads->addComponent<RoadBuilder>()->network = system.network;
    roads->setActive(true);
    steps(1);

    for (const auto& lane : network_->lanes()) {
        const glm::vec3 middle = lane.pointAt(lane.length() / 2);
        // The ray starts 5 m above the lane and ends 5 m below it. All hits are gathered, because
        // the first may be the roof of a car; the checks below take the last one as the road,
        // which relies on hits being ordered from near to far.
        auto hits = engine::Physics::raycastAll(middle + glm::vec3(0, 5, 0), {0, -1, 0}, 10, engine::Physics::kAllLayers,
                                                engine::QueryTriggerInteraction::Ignore);
        // A car may stand there; the road is under it.
        ASSERT_FALSE(hits.empty()) << lane.name;
        EXPECT_TRUE(hits.back().gameObject->compareTag("street")) << lane.name << " hit " << hits.back().gameObject->name;
        EXPECT_NEAR(hits.back().point.y, middle.y, 0.05f) << lane.name;
    }
    EXPECT_GT(driveOrderly(*this, *network_, system.cars(), 1500), 5.0f) << "metres per second, lights included";
}


TEST_F(TrafficTest, ACarStopsBehindAnObstacleInItsLaneAndGoesOnWhenItMovesAway) {
    auto& system = traffic(straightRoad());
    auto car = system.spawnCar(VehicleKind::Car, lane("Long forward 1"), 10);
    auto bike = engine::GameObject::create("Bike");
    bike->tag = "Player";
    // The box is 2 m long and centred on z = 120, so its rear face is at z = 119, the figure the
    // gap below is measured from. x = 1.75 is the middle of the forward lane, and y = 0.75 stands
    // the 1.5 m high box on the road.
    bike->transform().setPosition({1.75f, 0.75f, 120});
    bike->addComponent<engine::BoxCollider>()->size = {0.8f, 1.5f, 2.0f};

    // The car starts 10 m along, and five seconds at about 12 m/s bring it some 60 m further at
    // most, so it is still well short of the bike when its free speed is read.
    seconds(5);
    EXPECT_GT(car->speed(), 8.0f) << "free road: up to the lane's speed";
    seconds(15);
    EXPECT_LT(car->speed(), 0.05f);
    const float gap = 119.0f - frontZ(*car);
    EXPECT_GE(gap, car->safeGap - 0.3f) << "stopped short of it";
    EXPECT_LE(gap, car->safeGap + 1.5f) << "but close up";

    // Only x changes, which takes the bike 30 m to the side of the road. A front beyond z = 125
    // then shows that the car has driven through the place where the bike stood, which ended at z
    // = 121.
    bike->transform().setPosition({30, 0.75f, 120});
    seconds(4);
    EXPECT_GT(car->speed(), 5.0f);
    EXPECT_GT(frontZ(*car), 125.0f);
}

TEST_F(TrafficTest, ACarFollowsASlowerOneAtADistanceAndKeepsItsLane) {
    auto& system = traffic(straightRoad());
    auto slow = system.spawnCar(VehicleKind::Bus, lane("Long forward 1"), 60);
    // The bus is slowed before any step is run, and the van starts 50 m behind it, so the van has
    // to close up and then settle.
    slow->speedFactor = 0.4f;
    auto fast = system.spawnCar(VehicleKind::Van, lane("Long forward 1"), 10);
    float closest = 1e9f;
    for (int i = 0; i < 1000; ++i) {
        steps(1);
        // Rear of the bus to front of the van, taking 5.5 m as half the bus's length. The smallest
        // gap over all 20 s is kept, so a brief lunge on closing up is caught even if the van
        // drops back afterwards.
        const float gap = (slow->transform().position().z - 5.5f) - frontZ(*fast);
        closest = std::min(closest, gap);
        ASSERT_NEAR(fast->transform().position().x, 1.75f, 1e-3f);
    }
    EXPECT_GE(closest, fast->safeGap - 0.5f);
    EXPECT_NEAR(fast->speed(), slow->speed(), 0.3f) << "it settles to the slower speed";
}

TEST_F(TrafficTest, CarsStopAtARedLightAndGoOnGreen) {
    auto& system = traffic(litCrossing());
    auto light = system.lightAt(0);
    ASSERT_TRUE(light);
    const int northbound = lane("South forward 1");
    const int fromWest = lane("West forward 1");
    const int ours = network_->lanes()[northbound].endArm;
    // Starting the cycle at the western arm leaves the southern one red. The signal is asserted
    // both here and after the 12 s wait, since cars standing at a light that had meanwhile changed
    // would prove nothing.
    light->restartWith(network_->lanes()[fromWest].endArm);
    ASSERT_EQ(light->signalFor(ours), Signal::Red);
    // The lane starts at z = -150, so the two cars begin at z = -90 and z = -120, 82 m and 112 m
    // before the stop line.
    auto car = system.spawnCar(VehicleKind::Car, northbound, 60);
    auto behind = system.spawnCar(VehicleKind::Car, northbound, 30);

    seconds(12);
    ASSERT_EQ(light->signalFor(ours), Signal::Red);
    EXPECT_LT(car->speed(), 0.05f);
    EXPECT_LT(behind->speed(), 0.05f) << "queued behind the first";
    const float stopLine = -8.0f;
    EXPECT_LT(frontZ(*car), stopLine);
    EXPECT_GT(frontZ(*car), stopLine - 2.0f);
    // The second car's front must be more than 2.1 m behind the middle of the first, which keeps
    // it clear of the rear of a car 4.2 m long.
    EXPECT_LT(frontZ(*behind), car->transform().position().z - 2.1f);

    light->restartWith(ours);
    seconds(6);
    EXPECT_NE(car->lane(), northbound) << "across the junction onto the next road";
    EXPECT_GT(behind->speed(), 3.0f);
}

// A waiting car is not posed again every step (the physics would re-read it for nothing), but one
// moved by hand while it waits goes straight back to its place in the lane.
TEST_F(TrafficTest, AWaitingCarKeepsItsPoseUntouchedAndGoesBackToItsLaneWhenMovedByHand) {
    auto& system = traffic(litCrossing());
    auto light = system.lightAt(0);
    ASSERT_TRUE(light);
    const int northbound = lane("South forward 1");
    light->restartWith(network_->lanes()[lane("West forward 1")].endArm);
    auto car = system.spawnCar(VehicleKind::Car, northbound, 90);
    seconds(14);
    // Exactly zero, not merely slow: a car still creeping would be posed anew and its version
    // would change.
    ASSERT_EQ(car->speed(), 0.0f);
    ASSERT_EQ(light->signalFor(network_->lanes()[northbound].endArm), Signal::Red);
    const glm::vec3 place = car->transform().position();
    const glm::quat heading = car->transform().rotation();
    const unsigned version = car->transform().version();
    steps(5);
    EXPECT_EQ(car->transform().version(), version) << "waiting, it was not moved";

    // Moves the car behind the traffic's back. A single step must restore the stored pose, and it
    // is compared exactly, so the place has to come from the car's own lane and distance and not
    // from the shifted transform.
    car->transform().setPositionAndRotation(place + glm::vec3(3, 0, -1), glm::quat(1, 0, 0, 0));
    steps(1);
    EXPECT_EQ(car->transform().position(), place);
    EXPECT_EQ(car->transform().rotation(), heading);
}

// Each lamp shows its arm's signal through a whole cycle, and at once after a restart.
TEST_F(TrafficTest, LampsFollowTheirArmsSignalsThroughTheCycleAndARestart) {
    auto& system = traffic(litCrossing());
    auto light = system.lightAt(0);
    ASSERT_TRUE(light);
    const auto& arms = network_->junctions()[0].arms;
    std::vector<engine::GameObject*> lamps;
    // The lamps are paired with the arms by index, so the light must create its "Lamp" children in
    // the order of the junction's arms.
    for (engine::Transform* child : light->transform().children())
        if (child->gameObject().name == "Lamp") lamps.push_back(&child->gameObject());
    ASSERT_EQ(lamps.size(), arms.size());
    // Compares material pointers, not colours, so it depends on TrafficPaint::get returning the
    // same object for the same name. The ASSERT inside leaves only this lambda; the test itself
    // carries on.
    const auto expectShown = [&](const char* when) {
        for (std::size_t i = 0; i < arms.size(); ++i) {
            const Signal signal = light->signalFor(arms[i]);
            const char* name = signal == Signal::Green ? "LampGreen" : signal == Signal::Amber ? "LampAmber" : "LampRed";
            auto renderer = lamps[i]->getComponent<engine::MeshRenderer>();
            ASSERT_TRUE(renderer);
            EXPECT_EQ(renderer->material().get(), TrafficPaint::get(name, {}).get()) << "arm " << arms[i] << " " << when;
        }
    };
    // Every arm has its green and amber in turn, so a full cycle is their sum times the number of
    // arms. The loop runs a second longer to see the change from the last arm back to the first.
    const double cycle = (light->greenSeconds + light->amberSeconds) * static_cast<double>(arms.size());
    for (double t = 0.0; t < cycle + 1.0; t += 0.5) {
        expectShown("in the cycle");
        seconds(0.5);
    }
    light->restartWith(arms[2]);
    // No step is run after the restart, so the lamps must already have been switched within
    // restartWith().
    expectShown("after the restart");
    EXPECT_EQ(light->signalFor(arms[2]), Signal::Green);
}

TEST_F(TrafficTest, DeactivatingTheRootSwitchesAllTrafficOff) {
    auto& system = traffic(litCrossing());
    auto car = system.spawnCar(VehicleKind::Car, lane("South forward 1"), 20);
    seconds(2);
    ASSERT_GT(car->speed(), 1.0f);
    const glm::vec3 at = car->transform().position();
    // The ray runs east from 10 m west of the car at 0.7 m height, long enough to cross it.
    // Hitting here first is what gives the miss after the deactivation its meaning.
    ASSERT_TRUE(engine::Physics::raycast(at + glm::vec3(-10, 0.7f, 0), {1, 0, 0}, 20.0f));

    root_->setActive(false);
    seconds(3);
    EXPECT_EQ(car->transform().position(), at);
    EXPECT_FALSE(engine::Physics::raycast(at + glm::vec3(-10, 0.7f, 0), {1, 0, 0}, 20.0f)) << "its collider is gone too";
    EXPECT_FALSE(system.lightAt(0)->isActiveAndEnabled());

    // The same car drives on from where it stood; the pause neither removes it nor sends it
    // elsewhere.
    root_->setActive(true);
    seconds(1);
    EXPECT_GT(car->transform().position().z, at.z);
}

TEST_F(TrafficTest, CarsFarFromThePlayerComeBackNearHimOutOfSight) {
    auto& system = traffic(straightRoad());
    system.despawnDistance = 150;
    system.spawnMinDistance = 60;
    auto player = engine::GameObject::create("Bike");
    player->tag = "Player";
    player->transform().setPosition({0, 0, 200});
    auto camera = engine::GameObject::create("Camera");
    camera->tag = "MainCamera";
    camera->transform().setPosition({0, 2, 195});
    camera->addComponent<engine::Camera>();

    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        auto car = system.spawnCar(VehicleKind::Car, lane(round % 2 ? "Long forward 1" : "Long backward 1"), 0);
        // Either end of the road is 200 m from the player, beyond the despawnDistance of 150. The
        // rounds alternate between the two directions, so cars that drive towards him and away
        // from him are both covered.
        car->place(car->lane(), round % 2 ? 0.0f : 400.0f);
        ASSERT_GT(glm::distance(car->transform().position(), player->transform().position()), 150.0f);
        // Just over a second, because the traffic looks for the player only once a second.
        seconds(1.1);
        const glm::vec3 p = car->transform().position();
        const float d = glm::distance(p, player->transform().position());
        // The car must land between 60 m and 135 m away, clear of the distance at which it would
        // be moved again. With at least 60 m between them along the road, z < 200 puts it near z =
        // 140 or less, well behind the camera at 195.
        EXPECT_LE(d, 150.0f * 0.9f);
        EXPECT_GE(d, 60.0f);
        EXPECT_LT(p.z, 200.0f) << "behind the camera, which looks north up the road";
        engine::Object::destroy(car->gameObject().self());
        steps(1);
    }
}

// Cars take the bends of their way at a speed the bend allows: they slow for a turn at a corner
// and crawl round at a dead end, and are back at their lane's speed on the straight.
TEST_F(TrafficTest, ACarSlowsForTheTurnAtACornerAndForTheTurnRoundAtADeadEnd) {
    struct Case {
        const char* what;
        json roads;
        float most;  // the most it may go while its middle is in the junction (a dead end turns on its rim)
    };
    // A corner where the only way on is to the right.
    const json corner = json::parse(R"({"kind": "road network",
        "junctions": [{"name": "Corner", "position": [0, 0, 0], "radius": 8},
                      {"name": "S", "position": [0, 0, -158]}, {"name": "E", "position": [158, 0, 0]}],
        "roads": [{"name": "South", "from": "S", "to": "Corner", "points": [[0, 0, -150], [0, 0, -8]]},
                  {"name": "East", "from": "Corner", "to": "E", "points": [[8, 0, 0], [150, 0, 0]]}]})");
    for (const Case& c : {Case{"round at the dead end", straightRoad(), 4.0f}, Case{"right at the corner", corner, 8.0f}}) {
        SCOPED_TRACE(c.what);
        auto& system = traffic(c.roads);
        // Tells the cases apart by their networks: the straight road has two junctions, the corner
        // three. The indices below rely on junctions keeping their order in the JSON, with B
        // second and "Corner" first.
        const bool deadEnd = system.roadNetwork()->junctions().size() == 2;
        // Both starts leave about 100 m of run-up: 300 of 400 m on the long road, 40 of 142 m on
        // the southern one. That is enough to reach full speed before the turn.
        auto car = system.spawnCar(VehicleKind::Car, lane(deadEnd ? "Long forward 1" : "South forward 1"), deadEnd ? 300 : 40);
        const Junction& end = system.roadNetwork()->junctions()[deadEnd ? 1 : 0];
        float inside = 0, fastest = 0;
        const int start = car->lane();
        // Runs until the car is 40 m along another lane, to give it room to speed up again, but
        // for no more than 40 s. The ASSERT after the loop tells a car that got through from one
        // that ran out of time.
        for (int i = 0; i < 2000 && (car->lane() == start || car->distanceAlong() < 40); ++i) {
            steps(1);
            fastest = std::max(fastest, car->speed());
            // `inside` stays 0 if the car never comes within this circle, and the check that it
            // kept going then fails too, so the upper limit cannot pass by default.
            if (glm::distance(car->transform().position(), end.position) < end.radius + 1) inside = std::max(inside, car->speed());
        }
        ASSERT_NE(car->lane(), start) << "it went on onto the next lane";
        EXPECT_GT(inside, 1.0f) << "it kept going";
        EXPECT_LT(inside, c.most);
        EXPECT_GT(fastest, 11.0f) << "the lane's 12 m/s before and after";
        EXPECT_GT(car->speed(), 8.0f) << "picking up again on the straight";
        // Without this the old root would stay in the engine when traffic() puts a new one in
        // root_, and both would run. `system` must not be used after it.
        engine::Object::destroy(root_);
        steps(1);
    }
}

// Tuning or roads that are not numbers must never hang the game: every walk along a route ends, and
// a car that reaches a speed that is not a number stops where it is.
TEST_F(TrafficTest, NumbersThatAreNotFiniteNeverHangACarAndNeverFlingIt) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; kNaN and kInf
        // are constexpr and can be read without a capture.
        void (*spoil)(TrafficCar&);
    };
    for (const Case& c : {
             Case{"a speed factor that is not a number", [](TrafficCar& car) { car.speedFactor = kNaN; }},
             Case{"an infinite speed factor", [](TrafficCar& car) { car.speedFactor = kInf; }},
             Case{"no braking at all", [](TrafficCar& car) { car.braking = 0.0f; }},
             Case{"a ray height that is not a number", [](TrafficCar& car) { car.rayHeight = kNaN; }},
             Case{"an infinite acceleration", [](TrafficCar& car) { car.acceleration = kInf; }},
             Case{"an infinite speed factor and acceleration: an infinite speed",
                  [](TrafficCar& car) {
                      car.speedFactor = kInf;
                      car.acceleration = kInf;
                  }},
             Case{"placed at a distance that is not a number", [](TrafficCar& car) { car.place(car.lane(), kNaN); }},
         }) {
        SCOPED_TRACE(c.what);
        auto& system = traffic(straightRoad());
        auto car = system.spawnCar(VehicleKind::Car, lane("Long forward 1"), 10);
        // Applied after the spawn, so each car starts out sound and meets the bad value while
        // driving. Ordered comparisons with NaN are false, so limits and loop conditions need not
        // catch it as they would a merely large number.
        c.spoil(*car);
        // A walk that did not end would keep this call from returning, so a hang shows as a stuck
        // test and not as a failed check.
        seconds(2);
        const glm::vec3 p = car->transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(car->speed()));
        engine::Object::destroy(root_);
        steps(1);
    }
}
