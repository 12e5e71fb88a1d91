/*
 * Builds road networks from JSON and from asset files and checks the lanes, junction links and
 * error messages that come out. Most tests need no engine: a small crossing is parsed as it stands
 * for the lane geometry, then patched into one broken variant after another, each of which must be
 * refused with its own message. The remaining tests start an engine, register the traffic assets
 * on its resources, and only then check or load files. The last one also loads a scene and runs a
 * frame before looking for the paving and the cars.
 */
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/TrafficLight.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/traffic/TrafficTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using kits::traffic::RoadNetwork;
using nlohmann::json;

namespace {

// A crossing lit junction with two straight roads through it, dead ends at the far ends.
json crossing() {
    // South and North stop 8 m short of the centre, exactly on the radius of Cross, while the far
    // ends lie right on their junctions. North needs its backward lane, since a lane arriving at N
    // must have one to leave by; West can be one-way because its only lane leaves W. The lane
    // names, counts and lengths expected below all follow from these numbers.
    return json::parse(R"({"kind": "road network",
        "junctions": [{"name": "Cross", "position": [0, 0, 0], "radius": 8, "light": true},
                      {"name": "S", "position": [0, 0, -100]}, {"name": "N", "position": [0, 0, 100]},
                      {"name": "W", "position": [-100, 0, 0]}],
        "roads": [{"name": "South", "from": "S", "to": "Cross", "points": [[0, 0, -100], [0, 0, -8]], "width": 7},
                  {"name": "North", "from": "Cross", "to": "N", "points": [[0, 0, 8], [0, 0, 100]], "width": 7},
                  {"name": "West", "from": "W", "to": "Cross", "points": [[-100, 0, 0], [-8, 0, 0]],
                   "width": 3.5, "backwardLanes": 0}]})");
}

// One way to break the crossing. A patch entry takes the place of the whole entry with the same
// name, not just of the fields it gives, so it has to repeat the ends and points it wants to keep.
// Only the lists "roads", "junctions" and "walks" are applied.
struct BadCase {
    const char* what;
    const char* patch;  // a JSON merge patch on crossing()
    // Looked for as a part of all the errors joined together, so a case may raise further errors
    // without failing.
    const char* error;
};

}  // namespace

TEST(RoadNetworkTest, BuildsLanesOnTheRightOfEachRoadAndConnectsThemAtJunctions) {
    std::vector<std::string> errors;
    auto net = RoadNetwork::parse(crossing(), errors);
    ASSERT_TRUE(net) << errors.front();
    // South and North give two lanes each, and West gives one because its backward lanes are set
    // to 0.
    ASSERT_EQ(net->lanes().size(), 5u);

    // A width of 7 shared by two lanes makes each 3.5 wide, so a lane's middle lies 1.75 from the
    // centre line. The points run from z = -100 to z = -8, which gives the length of 92.
    const auto& north = net->lanes()[net->laneIndex("South forward 1")];
    EXPECT_FLOAT_EQ(north.points.front().x, 1.75f) << "northbound keeps to the east side";
    EXPECT_FLOAT_EQ(north.length(), 92.0f);
    const auto& south = net->lanes()[net->laneIndex("South backward 1")];
    EXPECT_FLOAT_EQ(south.points.front().x, -1.75f);
    EXPECT_FLOAT_EQ(south.points.front().z, -8.0f) << "southbound starts at the junction";
    EXPECT_FLOAT_EQ(net->lanes()[net->laneIndex("West forward 1")].points.front().z, 0.0f) << "one lane: on the centre";

    // At the crossing a car goes on onto another road, never back the way it came.
    const auto names = [&](const std::vector<int>& lanes) {
        std::vector<std::string> out;
        for (int l : lanes) out.push_back(net->lanes()[l].name);
        return out;
    };
    // Only one way on is left here: South backward 1 would lead back along the same road, and West
    // has no lane leaving the crossing.
    EXPECT_EQ(names(north.next), std::vector<std::string>{"North forward 1"});
    // The comparison depends on order too: the lanes are expected in the order their roads have in
    // the document.
    EXPECT_EQ(names(net->lanes()[net->laneIndex("West forward 1")].next),
              (std::vector<std::string>{"South backward 1", "North forward 1"}));
    // At a dead end it turns round.
    const auto& atTop = net->lanes()[net->laneIndex("North forward 1")];
    // Stops the test if the list is empty, because the next line reads its first entry.
    ASSERT_EQ(atTop.next.size(), 1u);
    EXPECT_EQ(net->lanes()[atTop.next[0]].name, "North backward 1");

    // Cross is first in the document's junction list, hence index 0. The three arms are the roads
    // whose lanes arrive there: South forward, North backward and West forward.
    const auto& cross = net->junctions()[0];
    EXPECT_TRUE(cross.hasLight);
    EXPECT_EQ(cross.arms.size(), 3u) << "one light phase per road arriving";
}

TEST(RoadNetworkTest, ABrokenNetworkIsRefusedWithAnErrorNamingTheFault) {
    for (const BadCase& c : {
             // The distance is measured to the junction's centre, not its edge: the road ends at z
             // = -40 and Cross is at 0, which gives 40.0 although the radius is 8.
             BadCase{"road end far from its junction",
                     R"({"roads": [{"name": "South", "from": "S", "to": "Cross", "points": [[0, 0, -100], [0, 0, -40]]}]})",
                     "road \"South\": its end lies 40.0 m from junction \"Cross\""},
             BadCase{"a junction nothing reaches", R"({"junctions": [{"name": "Lonely", "position": [500, 0, 500]}]})",
                     "junction \"Lonely\" has no lanes"},
             BadCase{"zero-length segment",
                     R"({"roads": [{"name": "South", "from": "S", "to": "Cross", "points": [[0, 0, -100], [0, 0, -50], [0, 0, -50], [0, 0, -8]]}]})",
                     "road \"South\": segment 2 (points 2 to 3) has zero length"},
             BadCase{"unknown junction",
                     R"({"roads": [{"name": "South", "from": "Nowhere", "to": "Cross", "points": [[0, 0, -100], [0, 0, -8]]}]})",
                     "road \"South\": unknown junction \"Nowhere\" in \"from\""},
             BadCase{"one-way road into a dead end",
                     R"({"roads": [{"name": "North", "from": "Cross", "to": "N", "points": [[0, 0, 8], [0, 0, 100]], "backwardLanes": 0}]})",
                     "lane \"North forward 1\" does not connect: no lane leaves junction \"N\""},
             BadCase{"a road without ends", R"({"roads": [{"name": "Loose", "points": [[0, 0, 8], [0, 0, 100]]}]})",
                     "road \"Loose\" has no \"from\" junction"},
             BadCase{"malformed point", R"({"roads": [{"name": "North", "from": "Cross", "to": "N", "points": [[0, 0, 8], [0, "up", 100]]}]})",
                     "road \"North\": point 2 is not [x, y, z]"},
             BadCase{"no lanes at all",
                     R"({"roads": [{"name": "North", "from": "Cross", "to": "N", "points": [[0, 0, 8], [0, 0, 100]], "forwardLanes": 0, "backwardLanes": 0}]})",
                     "road \"North\" has no lanes"},
             BadCase{"speed limit of zero",
                     R"({"roads": [{"name": "North", "from": "Cross", "to": "N", "points": [[0, 0, 8], [0, 0, 100]], "speedLimit": 0}]})",
                     "road \"North\": \"speedLimit\" must be above 0"},
             BadCase{"a lane count that is not a number",
                     R"({"roads": [{"name": "North", "from": "Cross", "to": "N", "points": [[0, 0, 8], [0, 0, 100]], "forwardLanes": "two"}]})",
                     "road \"North\": lane counts must be whole numbers"},
             BadCase{"a light that is not a flag", R"({"junctions": [{"name": "Cross", "position": [0, 0, 0], "light": "yes"}]})",
                     "junction \"Cross\": \"light\" must be true or false"},
             BadCase{"roads not a list", R"({"roads": {"name": "North"}})", "the network has no \"roads\" list"},
             BadCase{"a walk of one point", R"({"walks": [{"name": "Kerb", "points": [[5, 0, 10]]}]})",
                     "walk \"Kerb\" needs at least two points"},
             BadCase{"a walk with a zero-length segment",
                     R"({"walks": [{"name": "Kerb", "points": [[5, 0, 10], [5, 0, 10], [5, 0, 50]]}]})",
                     "walk \"Kerb\": segment 1 (points 1 to 2) has zero length"},
             BadCase{"a walk of no width", R"({"walks": [{"name": "Kerb", "width": 0, "points": [[5, 0, 10], [5, 0, 50]]}]})",
                     "walk \"Kerb\": \"width\" must be above 0"},
             BadCase{"walks not a list", R"({"walks": {"name": "Kerb"}})", "the network's \"walks\" is not a list"},
         }) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one fault does not carry over into the next.
        json doc = crossing();
        json patch = json::parse(c.patch);
        // Roads and junctions in the patch replace the entries of the same name or join them.
        for (const char* list : {"roads", "junctions", "walks"}) {
            if (!patch.contains(list)) continue;
            // A patch that is not a list goes in whole, which is how the "not a list" cases reach
            // the parser. The crossing has no "walks", so those patches are put in whole as well.
            if (!patch[list].is_array() || !doc.contains(list)) {
                doc[list] = patch[list];
                continue;
            }
            // Each entry needs a "name", as it is read from a const object, where a missing key is
            // not allowed. An unknown name such as "Lonely" is appended.
            for (const auto& entry : patch[list]) {
                bool replaced = false;
                for (auto& old : doc[list])
                    if (old["name"] == entry["name"]) old = entry, replaced = true;
                if (!replaced) doc[list].push_back(entry);
            }
        }
        std::vector<std::string> errors;
        EXPECT_FALSE(RoadNetwork::parse(doc, errors));
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.error), std::string::npos) << all;
    }
}

TEST(RoadNetworkTest, ContentCheckReportsABadFileNamingTheRoad) {
    engine::EngineSettings settings;
    settings.assetsDir = KICKSTAND_TEST_DATA;
    engine::Engine e(settings);
    kits::traffic::registerTrafficAssets(e.resources());
    // Set up before the check so that the messages logged during it can be searched afterwards.
    engine::LogCapture log;
    std::ostringstream out;
    EXPECT_EQ(e.resources().checkAsset("road network", "World/BrokenRoads", "BrokenRoads.json", out), 1);
    EXPECT_TRUE(log.contains("road \"Lane To Nowhere\": its end lies 40.0 m from junction \"Yard\""));
    EXPECT_FALSE(engine::Resources::loadAsset<RoadNetwork>("World/BrokenRoads")) << "and it never loads";
}

TEST(RoadNetworkTest, TheGameRoadsPassTheContentCheck) {
    engine::EngineSettings game;
    game.assetsDir = KICKSTAND_ASSETS_DIR;
    engine::Engine g(game);
    kits::traffic::registerTrafficAssets(g.resources());
    std::ostringstream gameOut;
    EXPECT_EQ(g.resources().checkAsset("road network", "World/Roads", "Roads.json", gameOut), 0) << gameOut.str();
    auto roads = engine::Resources::loadAsset<RoadNetwork>("World/Roads");
    ASSERT_TRUE(roads);
    EXPECT_GT(roads->totalLaneLength(), 4000.0f) << "two lanes on 2 km of roads at least";
}

TEST(RoadNetworkTest, AScenePavesTheTownAndFillsItWithTraffic) {
    engine::registerPhysicsTypes();
    kits::traffic::registerTrafficTypes();
    engine::EngineSettings game;
    game.assetsDir = KICKSTAND_ASSETS_DIR;
    engine::Engine e(game);
    e.addModule(std::make_unique<engine::PhysicsModule>());
    kits::traffic::registerTrafficAssets(e.resources());
    // The lookups below dereference what they find, so a scene that fails to load has to end the
    // test here.
    ASSERT_TRUE(e.loadSceneNow(std::string(KICKSTAND_TEST_DATA) + "/scenes/Town.json"));
    // A single frame of 0.02 is all the scene gets: paving, cars and lights must be there by then.
    e.frame(0.02);

    auto roads = engine::GameObject::find("/Roads");
    ASSERT_TRUE(roads);
    // Paved pieces are found by name below /Roads, as "Road " or "Junction " followed by a name,
    // so a change to that naming breaks these lookups.
    EXPECT_TRUE(roads->transform().find("Road High Street"));
    EXPECT_TRUE(roads->transform().find("Junction Town Square"));
    const auto cars = engine::GameObject::findGameObjectsWithTag("Car");
    EXPECT_EQ(cars.size(), 12u);
    // Compares addresses, so each car must hang directly below the traffic system's own transform,
    // not deeper down.
    for (const auto& car : cars) EXPECT_EQ(car->transform().parent(), &engine::GameObject::find("/vehicleTrafficSystem")->transform());
    auto system = engine::GameObject::find("/vehicleTrafficSystem")->getComponent<kits::traffic::TrafficSystem>();
    EXPECT_TRUE(system->lightAt(0)) << "Town Square has lights";
}
