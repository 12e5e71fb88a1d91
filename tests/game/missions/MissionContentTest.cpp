#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderComponents.h"
#include "game/GameTypes.h"
#include "game/missions/Level11_DrinkingAWater.h"
#include "game/missions/Level1_Start.h"
#include "game/missions/Level2_GasStation.h"
#include "game/missions/Level3_OilShop.h"
#include "game/missions/Level4_BusStop.h"
#include "game/missions/Level5_HousingColony.h"
#include "game/missions/Level6_Driving.h"
#include "game/missions/Level7_GasRefilling.h"
#include "game/missions/Level8_Camping.h"
#include "game/missions/Level9_Hurdles.h"
#include "game/missions/MissionRoute.h"
#include "game/missions/levelGoalComplete.h"
#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/TrafficTypes.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

// The shipped contents of the missions with scripts so far, read as the level loader reads them,
// against the town's road network: each is ridden from its start along roads to its goal.
class MissionContentTest : public ::testing::Test {
protected:
    MissionContentTest() {
        game::registerGameTypes();
        engine::EngineSettings s;
        s.assetsDir = KICKSTAND_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(s);
        kits::traffic::registerTrafficAssets(engine_->resources());
        roads_ = engine::Resources::loadAsset<kits::traffic::RoadNetwork>("World/Roads");
    }

    // The lane whose middle `p` lies on (a marker may stand a little above it); null off the lanes.
    const kits::traffic::Lane* laneAt(glm::vec3 p) const {
        for (const auto& lane : roads_->lanes())
            if (lane.distanceTo(p) < 1.5f) return &lane;
        return nullptr;
    }

    // The lane nearest to `p`, wherever it lies.
    const kits::traffic::Lane* nearestLane(glm::vec3 p) const {
        const kits::traffic::Lane* best = nullptr;
        for (const auto& lane : roads_->lanes())
            if (!best || lane.distanceTo(p) < best->distanceTo(p)) best = &lane;
        return best;
    }

    // How far along the lane the point nearest to `p` lies.
    static float along(const kits::traffic::Lane& lane, glm::vec3 p) {
        float best = 1e9f, at = 0.0f, walked = 0.0f;
        for (std::size_t i = 1; i < lane.points.size(); ++i) {
            const glm::vec3 a = lane.points[i - 1], b = lane.points[i];
            const float length = glm::distance(a, b);
            const float t = std::clamp(glm::dot(p - a, b - a) / (length * length), 0.0f, 1.0f);
            const float d = glm::distance(a + (b - a) * t, p);
            if (d < best) {
                best = d;
                at = walked + t * length;
            }
            walked += length;
        }
        return at;
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<kits::traffic::RoadNetwork> roads_;
};

struct ContentCase {
    int index;
    const char* place;  // where the goal is, under the town's Places; null for a goal out on a road
    float shortest;  // metres
    float longest;
};

// "Distance: 0.5 km": the ride's length in kilometres to one decimal, as the level list's brief says it.
std::string formatKilometres(float metres) {
    char text[32];
    std::snprintf(text, sizeof text, "Distance: %.1f km", metres / 1000.0f);
    return text;
}

// The distance the main menu's level list gives in mission `index`'s brief.
std::string briefDistance(int index) {
    std::ifstream in(std::filesystem::path(KICKSTAND_ASSETS_DIR) / "scenes/MainMenu.json");
    const auto menu = nlohmann::json::parse(in, nullptr, false);
    std::string found;
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (!found.empty()) return;
        if (node.is_object()) {
            if (node.contains("levelsInformation") && node["levelsInformation"].is_array() &&
                index < static_cast<int>(node["levelsInformation"].size())) {
                found = node["levelsInformation"][static_cast<std::size_t>(index)].value("milesText", "");
                return;
            }
            for (const auto& [key, value] : node.items()) walk(value);
        } else if (node.is_array()) {
            for (const auto& value : node) walk(value);
        }
    };
    walk(menu);
    return found;
}

engine::Ref<engine::Transform> startMarkerOf(const engine::GameObject& level) {
    if (auto first = level.getComponent<Level1_Start>()) return first->bikeStartPosition;
    if (auto drive = level.getComponent<Level6_Driving>()) return drive->bikePosition;
    if (auto gas = level.getComponent<Level2_GasStation>()) return gas->bikePosition;
    if (auto oil = level.getComponent<Level3_OilShop>()) return oil->bikePosition;
    if (auto refill = level.getComponent<Level7_GasRefilling>()) return refill->bikePosition;
    if (auto pickUp = level.getComponent<Level4_BusStop>()) return pickUp->bikePosition;
    if (auto dropOff = level.getComponent<Level5_HousingColony>()) return dropOff->bikePosition;
    if (auto camping = level.getComponent<Level8_Camping>()) return camping->bikePosition;
    if (auto hurdles = level.getComponent<Level9_Hurdles>()) return hurdles->bikePosition;
    if (auto water = level.getComponent<Level11_DrinkingAWater>()) return water->bikePosition;
    return {};
}

// The parked bike a servicing mission hands the ride back from; empty for a ride without a stop.
engine::Ref<engine::GameObject> parkedBikeOf(const engine::GameObject& level) {
    if (auto gas = level.getComponent<Level2_GasStation>()) return gas->dummyBike;
    if (auto oil = level.getComponent<Level3_OilShop>()) return oil->dummyBike;
    if (auto refill = level.getComponent<Level7_GasRefilling>()) return refill->dummyBike;
    return {};
}

// The route's waypoint at a servicing stop, where the bike leaves the road and comes back from
// the parked bike's place.
bool isServiceStop(const engine::Transform& waypoint) {
    return waypoint.gameObject().name == "Pump" || waypoint.gameObject().name == "OilShop";
}

TEST_F(MissionContentTest, EachMissionIsRiddenAlongTheRoadsFromItsStartToItsGoal) {
    ASSERT_TRUE(roads_);
    const ContentCase cases[] = {{0, "BusStop", 400.0f, 1000.0f},   {5, "GasStation", 1500.0f, 2500.0f},
                                 {1, "GarageHut", 600.0f, 2000.0f},  {2, "WaterPoint", 400.0f, 1500.0f},
                                 {6, "StartArea", 400.0f, 1500.0f},  {7, "BusStop", 800.0f, 2000.0f},
                                 {10, "WaterPoint", 400.0f, 2000.0f}, {13, "GasStation", 400.0f, 1500.0f},
                                 {15, "OilShop", 600.0f, 2000.0f},   {3, nullptr, 250.0f, 600.0f},
                                 {14, nullptr, 1200.0f, 2200.0f},    {4, nullptr, 300.0f, 800.0f},
                                 {16, nullptr, 500.0f, 1200.0f},     {8, nullptr, 700.0f, 1400.0f},
                                 {9, nullptr, 400.0f, 1000.0f},      {17, nullptr, 1000.0f, 2000.0f},
                                 {12, nullptr, 250.0f, 800.0f}};
    auto town = engine::Resources::load("Prefabs/Town");
    ASSERT_TRUE(town);
    for (const auto& c : cases) {
        SCOPED_TRACE("Levels/Level" + std::to_string(c.index));
        auto content = engine::Resources::load("Levels/Level" + std::to_string(c.index));
        ASSERT_TRUE(content);
        auto levels = content->transform().find("Mission");
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->gameObject().tag, "Level");
        auto start = startMarkerOf(levels->gameObject());
        ASSERT_TRUE(start) << "the script has its start marker";

        const auto routes = content->getComponentsInChildren<MissionRoute>(true);
        const auto goals = content->getComponentsInChildren<levelGoalComplete>(true);
        ASSERT_EQ(routes.size(), 1u);
        ASSERT_EQ(goals.size(), 1u);
        const auto& goal = goals.front();
        auto trigger = goal->getComponent<engine::BoxCollider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger);
        if (c.place) {
            const engine::Transform* place = town->transform().find(std::string("Places/") + c.place);
            ASSERT_NE(place, nullptr);
            const glm::vec3 goalMiddle = goal->transform().position() + goal->transform().rotation() * trigger->center;
            EXPECT_LT(glm::distance(goalMiddle, place->position()), 20.0f) << "the goal is at the " << c.place;
        }
        EXPECT_FALSE(goal->flameEffects.empty());
        for (const auto& flame : goal->flameEffects) {
            ASSERT_TRUE(flame);
            EXPECT_FALSE(flame->activeSelf()) << flame->name << " waits for the arrival";
            EXPECT_TRUE(flame->getComponent<engine::ParticleSystem>()) << flame->name;
        }

        const auto& waypoints = routes.front()->waypoints;
        ASSERT_GE(waypoints.size(), 2u);
        EXPECT_EQ(waypoints.back().get(), &goal->transform()) << "the route ends at the goal";

        // From the start marker through every waypoint, each on a lane the one before leads into.
        std::vector<engine::Ref<engine::Transform>> stops{start};
        stops.insert(stops.end(), waypoints.begin(), waypoints.end());
        const kits::traffic::Lane* lane = laneAt(start->position());
        ASSERT_NE(lane, nullptr) << "the bike starts on a lane";
        const float startAt = along(*lane, start->position());
        EXPECT_GT(glm::dot(start->forward(), glm::normalize(lane->pointAt(startAt + 1.0f) - lane->pointAt(startAt))), 0.95f)
            << "facing along it";
        float length = 0.0f;
        for (std::size_t i = 1; i < stops.size(); ++i) {
            glm::vec3 from = stops[i - 1]->position();
            const glm::vec3 to = stops[i]->position();
            if (isServiceStop(*stops[i - 1])) {
                // The stop hands the bike back at the parked bike, on the way on.
                auto parked = parkedBikeOf(levels->gameObject());
                ASSERT_TRUE(parked) << "the stop has its parked bike";
                from = parked->transform().position();
                lane = nearestLane(from);
                EXPECT_GT(glm::dot(parked->transform().forward(),
                                   glm::normalize(lane->pointAt(along(*lane, from) + 1.0f) - lane->pointAt(along(*lane, from)))),
                          0.7f)
                    << "the parked bike faces the way on along the lane nearest to it";
                length += glm::distance(from, lane->pointAt(along(*lane, from)));
            }
            const kits::traffic::Lane* next = laneAt(to);
            ASSERT_NE(next, nullptr) << stops[i]->gameObject().name << " lies on a lane";
            if (next == lane) {
                EXPECT_GT(along(*lane, to), along(*lane, from)) << stops[i]->gameObject().name << " lies ahead";
                length += along(*lane, to) - along(*lane, from);
                continue;
            }
            EXPECT_EQ(next->startJunction, lane->endJunction)
                << stops[i - 1]->gameObject().name << "'s lane leads on to " << stops[i]->gameObject().name << "'s";
            length += lane->length() - along(*lane, from) + glm::distance(lane->points.back(), next->points.front()) +
                      along(*next, to);
            lane = next;
        }
        EXPECT_GE(length, c.shortest);
        EXPECT_LE(length, c.longest);
        EXPECT_EQ(briefDistance(c.index), formatKilometres(length)) << "the level list's brief gives the route's length";
    }
}

// Where a volume meets the road nearest to it: the middle of the road there and its sideways
// direction.
struct RoadCrossing {
    const kits::traffic::Road* road = nullptr;
    glm::vec3 middle{0.0f};
    glm::vec3 across{0.0f};
    float distance = 1e9f;
};

RoadCrossing crossingAt(const kits::traffic::RoadNetwork& roads, glm::vec3 p) {
    RoadCrossing best;
    for (const auto& road : roads.roads()) {
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            const glm::vec3 a = road.points[i - 1], b = road.points[i];
            const glm::vec3 ab(b.x - a.x, 0.0f, b.z - a.z);
            const float t = std::clamp(glm::dot(glm::vec3(p.x - a.x, 0.0f, p.z - a.z), ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            const glm::vec3 middle = a + (b - a) * t;
            const float d = glm::distance(glm::vec2(middle.x, middle.z), glm::vec2(p.x, p.z));
            if (d >= best.distance) continue;
            const glm::vec3 along = glm::normalize(ab);
            best = {&road, middle, glm::vec3(-along.z, 0.0f, along.x), d};
        }
    }
    return best;
}

// The passenger, camping, hurdle and water missions stop the rider with volumes across the road
// (pick-up, drop-off, camp site, water point, goal): a rider in either lane, or out on the verge,
// must ride into each.
TEST_F(MissionContentTest, EveryVolumeOfTheTaskMissionsSpansItsWholeRoad) {
    ASSERT_TRUE(roads_);
    constexpr float kVerge = 0.5f;  // metres beyond the road's edge a rider may stray to
    for (int index : {3, 4, 8, 9, 12, 14, 16, 17}) {
        SCOPED_TRACE("Levels/Level" + std::to_string(index));
        auto content = engine::Resources::load("Levels/Level" + std::to_string(index));
        ASSERT_TRUE(content);
        int volumes = 0;
        for (const auto& box : content->getComponentsInChildren<engine::BoxCollider>(true)) {
            if (!box->isTrigger) continue;
            ++volumes;
            const engine::Transform& at = box->transform();
            const glm::quat turn = at.rotation();
            const glm::vec3 middle = at.position() + turn * box->center;
            const RoadCrossing crossing = crossingAt(*roads_, middle);
            ASSERT_NE(crossing.road, nullptr);
            const std::string where = at.gameObject().name + " on " + crossing.road->name;
            EXPECT_LT(crossing.distance, crossing.road->width / 2.0f) << where << ": the volume stands on the road";
            // Mission 18's finish stands on Camp Road below the camp site, which the ride passes on
            // its way up: it catches only the half of the road coming back down.
            const bool oneWay = index == 17 && at.gameObject().name == "Goal";
            const glm::vec3 right = turn * glm::vec3(1, 0, 0);
            for (float side : {-1.0f, 1.0f}) {
                // Rider height, at the far edge of each lane in turn.
                const glm::vec3 rider =
                    crossing.middle + crossing.across * (side * (crossing.road->width / 2.0f + kVerge)) + glm::vec3(0, 1, 0);
                const glm::vec3 local = glm::inverse(turn) * (rider - at.position()) - box->center;
                const glm::vec3 half = box->size / 2.0f;
                const bool inside = std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
                const bool riderComesThisWay = !oneWay || glm::dot(crossing.across * side, right) > 0.0f;
                EXPECT_EQ(inside, riderComesThisWay)
                    << where << ": a rider " << (side < 0 ? "left" : "right") << " of the middle at (" << rider.x << ", "
                    << rider.z << ") " << (inside ? "rides into it" : "misses it");
            }
        }
        EXPECT_GE(volumes, 1) << "at least the goal";
    }
}

// How a figure of primitives holds itself, in metres from its origin along his up and forward.
struct FigurePose {
    float hips = 0.0f;       // height of the tops of the thighs
    float head = 0.0f;
    float kneesAhead = 0.0f;  // how far the knees reach forward of the hips
    float feet = 0.0f;       // height of the lowest end of the shins
};

FigurePose poseOf(const engine::GameObject& figure) {
    const engine::Transform& at = figure.transform();
    const glm::quat toLocal = glm::inverse(at.rotation());
    const auto local = [&](glm::vec3 p) { return toLocal * (p - at.position()); };
    const auto end = [&](const engine::Transform& part, float y) { return local(part.position() + part.rotation() * glm::vec3(0, y, 0)); };
    FigurePose pose;
    const engine::Transform* head = at.find("Head");
    if (head) pose.head = local(head->position()).y;
    pose.feet = 1e9f;
    for (const char* leg : {"LegLeft", "LegRight"}) {
        const engine::Transform* thigh = at.find(leg);
        const engine::Transform* shin = thigh ? thigh->find("Shin") : nullptr;
        if (!shin) return {};
        pose.hips = end(*thigh, 0.25f).y;
        pose.kneesAhead = end(*thigh, -0.25f).z - end(*thigh, 0.25f).z;
        pose.feet = std::min(pose.feet, end(*shin, -0.25f).y);
    }
    return pose;
}

void expectSeated(const FigurePose& pose) {
    EXPECT_NEAR(pose.hips, 0.1f, 0.1f) << "the hips rest on the seat the origin marks";
    EXPECT_GT(pose.kneesAhead, 0.3f) << "the thighs reach forward";
    EXPECT_GT(pose.feet, -0.6f) << "the feet rest on the footrests, not on the ground below";
    EXPECT_LT(pose.head, 1.1f);
}

void expectStanding(const FigurePose& pose) {
    EXPECT_NEAR(pose.hips, 0.9f, 0.05f);
    EXPECT_NEAR(pose.feet, 0.0f, 0.05f) << "on his feet";
    EXPECT_GT(pose.head, 1.6f);
}

void play(engine::Animator& animator, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) animator.evaluate(1.0f / 60.0f);
}

// The pick-up's passenger walks up to the parked bike standing; once "isGirlPicked" says he has got
// on, he sits astride by the time the cut-scene hands the bike back (9 s), and stays so.
TEST_F(MissionContentTest, ThePassengerGetsOnAndRidesSeated) {
    for (int index : {3, 14}) {
        SCOPED_TRACE("Levels/Level" + std::to_string(index));
        auto content = engine::Resources::load("Levels/Level" + std::to_string(index));
        ASSERT_TRUE(content);
        engine::Transform* passenger = content->transform().find("Passenger");
        ASSERT_NE(passenger, nullptr);
        auto animator = passenger->gameObject().getComponent<engine::Animator>();
        ASSERT_TRUE(animator);
        play(*animator, 1.0f);
        expectStanding(poseOf(passenger->gameObject()));
        animator->setBool("isGirlPicked", true);
        play(*animator, 3.0f);
        expectStanding(poseOf(passenger->gameObject()));
        play(*animator, 6.0f);
        expectSeated(poseOf(passenger->gameObject()));
        play(*animator, 30.0f);
        expectSeated(poseOf(passenger->gameObject()));
    }
}

// The drop-off's passenger starts the cut-scene seated on the parked bike and is on his feet when he
// reaches the ground a second later; the parked bike's rider sits on it.
TEST_F(MissionContentTest, TheDropOffPassengerGetsOffAndTheParkedRiderSits) {
    auto content = engine::Resources::load("Levels/Level4");
    ASSERT_TRUE(content);
    engine::Transform* man = content->transform().find("ManStranger");
    ASSERT_NE(man, nullptr);
    auto animator = man->gameObject().getComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    play(*animator, 1.0f / 60.0f);
    expectSeated(poseOf(man->gameObject()));
    play(*animator, 1.0f);
    expectStanding(poseOf(man->gameObject()));
    engine::Transform* rider = content->transform().find("DummyBike/Rider");
    ASSERT_NE(rider, nullptr);
    expectSeated(poseOf(rider->gameObject()));
}

}  // namespace
