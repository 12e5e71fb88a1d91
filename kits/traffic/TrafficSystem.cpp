/*
 * Fills a road network with lights, cars and walkers at the start, then moves distant cars back
 * towards the player about once a second. Both the first filling and the later moves draw their
 * places from findSpot, which relies on spacing_ knowing where the cars stand: measureSpacing has
 * to run before a round of searches, and each car placed in that round must be added. Cars are
 * moved rather than destroyed and made anew, so their number stays as it was. Walkers are placed
 * once and then look after themselves.
 */
#include "kits/traffic/TrafficSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficLight.h"
#include "kits/traffic/TrafficPaint.h"
#include "kits/traffic/VehicleBuilder.h"
#include "kits/traffic/Walker.h"
#include "kits/traffic/WalkerBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <optional>

namespace kits::traffic {
namespace {

constexpr int kSpotTries = 16;
// Cars are never placed closer to the player than this when the traffic starts.
constexpr float kStartClearance = 20.0f;
constexpr float kRespawnInterval = 1.0f;
// The widest screen the game runs on, and a sphere around the largest vehicle.
constexpr float kWidestAspect = 2.2f;
constexpr float kVehicleRadius = 6.0f;

// The horizontal direction across the lane at its end: a lane ending towards +z gives +x. It needs
// at least two points, and the last two must differ in x or z, or there is no direction to
// normalize.
glm::vec3 sideOf(const Lane& lane) {
    const glm::vec3 a = lane.points[lane.points.size() - 2];
    const glm::vec3 b = lane.points.back();
    const glm::vec3 flat(b.x - a.x, 0.0f, b.z - a.z);
    return glm::normalize(glm::cross(glm::vec3(0, 1, 0), flat));
}

engine::Ref<engine::GameObject> makeLamp(engine::Transform& parent, const Lane& lane) {
    // The foot stands 0.8 m outside the lane's edge: for a lane 3 m wide that is 1.5 + 0.8 = 2.3 m
    // from its line.
    const glm::vec3 foot = lane.points.back() + sideOf(lane) * (lane.width * 0.5f + 0.8f);
    auto pole = engine::GameObject::create("Pole", &parent);
    pole->transform().setPosition(foot + glm::vec3(0, 1.5f, 0));
    auto filter = pole->addComponent<engine::MeshFilter>();
    filter->shape = engine::MeshShape::Cylinder;
    filter->size = {0.15f, 3.0f, 0.15f};
    pole->addComponent<engine::MeshRenderer>()->materials = {TrafficPaint::get("Pole", {0.25f, 0.25f, 0.27f, 1})};

    auto lamp = engine::GameObject::create("Lamp", &parent);
    // The pole reaches up to 3 m and the lamp is 0.6 m high, so a centre at 3.3 m rests it on the
    // pole's top.
    lamp->transform().setPosition(foot + glm::vec3(0, 3.3f, 0));
    lamp->addComponent<engine::MeshFilter>()->size = {0.4f, 0.6f, 0.4f};
    // No material is given here: TrafficLight paints the lamp with the colour of its signal.
    lamp->addComponent<engine::MeshRenderer>();
    return lamp;
}

}  // namespace

engine::Ref<TrafficCar> TrafficSystem::spawnCar(VehicleKind kind, int lane, float distance) {
    // The builder wraps the paint index, so a draw equal to paintCount would still give a valid
    // paint.
    auto car = VehicleBuilder::build(kind, engine::Random::range(0, VehicleBuilder::paintCount()), &transform());
    car->place(lane, distance);
    cars_.push_back(car);
    return car;
}

engine::Ref<TrafficLight> TrafficSystem::lightAt(int junction) const {
    if (junction < 0 || junction >= static_cast<int>(lights_.size())) return {};
    return lights_[junction];
}

engine::Ref<Walker> TrafficSystem::spawnWalker(int walk, float distance, bool forward, int look) {
    auto walker = WalkerBuilder::build(look, &transform());
    walker->place(walk, distance, forward);
    walkers_.push_back(walker);
    return walker;
}

void TrafficSystem::start() {
    if (!network) {
        engine::logError("{}: no road network: no traffic", gameObject().path());
        return;
    }
    // Looked up before the lanes are filled, as fillLanes keeps the first cars clear of the
    // player.
    player_ = engine::GameObject::findWithTag("Player");
    buildLights();
    fillLanes();
    fillWalks();
}

void TrafficSystem::buildLights() {
    const auto& junctions = network->junctions();
    const auto& lanes = network->lanes();
    // One entry for each junction, left empty where there is no light, so that lightAt can use the
    // junction's number as the index.
    lights_.assign(junctions.size(), {});
    for (std::size_t j = 0; j < junctions.size(); ++j) {
        if (!junctions[j].hasLight) continue;
        auto go = engine::GameObject::create("Lights " + junctions[j].name, &transform());
        go->transform().setPosition(junctions[j].position);
        auto light = go->addComponent<TrafficLight>();
        // The durations are copied once, before setup shows the first signals. Changing the
        // system's own fields later does not reach lights already built.
        light->greenSeconds = greenSeconds;
        light->amberSeconds = amberSeconds;
        std::vector<engine::Ref<engine::GameObject>> lamps;
        for (int arm : junctions[j].arms) {
            // An arm's lamp stands at the end of the first arriving lane that belongs to it. Lamps
            // are pushed in the order of the arms because setup pairs them by index.
            const auto it = std::find_if(junctions[j].arriving.begin(), junctions[j].arriving.end(),
                                         [&](int l) { return lanes[l].endArm == arm; });
            lamps.push_back(makeLamp(go->transform(), lanes[*it]));
        }
        light->setup(junctions[j].arms, std::move(lamps));
        lights_[j] = light;
    }
}

VehicleKind TrafficSystem::randomKind() const {
    // One draw decides between all three kinds: with busShare 0.1 and vanShare 0.2, a draw below
    // 0.1 is a bus, one below 0.3 a van and the rest are cars.
    const float r = engine::Random::value();
    if (r < busShare) return VehicleKind::Bus;
    if (r < busShare + vanShare) return VehicleKind::Van;
    return VehicleKind::Car;
}

void TrafficSystem::fillLanes() {
    // At a density of 8, lanes of 2500 m in total want 20 cars; 5000 m want 40, which maxCars of
    // 30 cuts down.
    const float wanted = std::max(density, 0.0f) * network->totalLaneLength() / 1000.0f;
    // Compared as floats first: a network of infinite length wants more cars than an int holds.
    const int count = wanted > 0.0f ? static_cast<int>(std::min(wanted, static_cast<float>(maxCars))) : 0;
    const glm::vec3 at = player_ ? player_->transform().position() : glm::vec3(0.0f);
    const float clearance = player_ ? kStartClearance : 0.0f;
    // Cars spawned through spawnCar before this point count too, so new ones keep their distance
    // from them.
    measureSpacing();
    for (int i = 0; i < count; ++i) {
        int lane = 0;
        float distance = 0.0f;
        // A failed search means the lanes are close to full, so the filling ends with fewer cars
        // than wanted.
        if (!findSpot(at, clearance, std::numeric_limits<float>::max(), nullptr, lane, distance)) return;
        auto car = spawnCar(randomKind(), lane, distance);
        car->speedFactor = engine::Random::range(0.8f, 1.0f);
        spacing_.add(car->transform().position());
    }
}

void TrafficSystem::measureSpacing() {
    spacing_.reset(spawnSpacing);
    // Cars drive on between searches, so the positions are taken afresh. A car destroyed since the
    // last clean-up leaves an empty reference, which is skipped.
    for (const auto& car : cars_)
        if (car) spacing_.add(car->transform().position());
}

// Walkers spread over the walks by length, each with a look, a pace and a distance from the line of
// his own.
void TrafficSystem::fillWalks() {
    const auto& walks = network->walks();
    float total = 0.0f;
    for (const auto& walk : walks) total += walk.length();
    const float wanted = std::max(walkerDensity, 0.0f) * total / 1000.0f;
    const int count = wanted > 0.0f ? static_cast<int>(std::min(wanted, static_cast<float>(maxWalkers))) : 0;
    std::mt19937 dice(static_cast<std::uint32_t>(walkerSeed));
    const auto between = [&dice](float low, float high) { return std::uniform_real_distribution<float>(low, high)(dice); };
    for (int i = 0; i < count; ++i) {
        // A point along all the walks laid end to end, so longer walks get more walkers. With
        // walks of 100 m and 50 m, d = 120 ends up 20 m along the second. The order of the draws
        // matters: changing it gives other walkers for the same seed.
        float d = between(0.0f, total);
        std::size_t w = 0;
        while (w + 1 < walks.size() && d > walks[w].length()) d -= walks[w++].length();
        const bool forward = between(0.0f, 1.0f) < 0.5f;
        const int look = std::uniform_int_distribution<int>(0, WalkerBuilder::lookCount() - 1)(dice);
        auto walker = spawnWalker(static_cast<int>(w), d, forward, look);
        walker->speed = between(1.1f, 1.6f);
        // A walk 3 m wide gives 0.3 to 1.2 m. On a narrow one the upper bound is raised to 0.3, so
        // the range never turns upside down. place has already posed him, so this offset shows
        // from his next pose.
        walker->keepRight = between(0.3f, std::max(walks[w].width * 0.5f - 0.3f, 0.3f));
    }
}

bool TrafficSystem::findSpot(glm::vec3 player, float minFromPlayer, float maxFromPlayer, const engine::Frustum* view,
                             int& lane, float& distance) const {
    const auto& lanes = network->lanes();
    const float total = network->totalLaneLength();
    for (int attempt = 0; attempt < kSpotTries; ++attempt) {
        // Lanes are laid end to end like the walks: with lanes of 300 m and 200 m, d = 350 is 50 m
        // along the second. `lane` and `distance` are written only when a point passes all the
        // tests.
        float d = engine::Random::range(0.0f, total);
        std::size_t i = 0;
        while (i + 1 < lanes.size() && d > network->laneLength(i)) d -= network->laneLength(i++);
        const glm::vec3 p = lanes[i].pointAt(d);
        const float fromPlayer = glm::distance(p, player);
        if (fromPlayer < minFromPlayer || fromPlayer > maxFromPlayer) continue;
        if (view && view->intersectsSphere(p, kVehicleRadius)) continue;
        if (spacing_.crowded(p)) continue;
        lane = static_cast<int>(i);
        distance = d;
        return true;
    }
    return false;
}

void TrafficSystem::fixedUpdate() {
    respawnClock_ += engine::Time::deltaTime();
    if (respawnClock_ < kRespawnInterval) return;
    respawnClock_ = 0.0f;
    respawnFarCars();
}

void TrafficSystem::respawnFarCars() {
    if (!network) return;
    // The loop below uses each car without a check, so destroyed ones have to go first.
    std::erase_if(cars_, [](const engine::Ref<TrafficCar>& car) { return !car; });
    // Walkers read this reference through player(), so the lookup also keeps them up to date when
    // the player object is replaced.
    player_ = engine::GameObject::findWithTag("Player");
    if (!player_) return;
    const glm::vec3 at = player_->transform().position();
    // Stays empty without a main camera; cars are then placed by distance and spacing alone.
    std::optional<engine::Frustum> view;
    if (auto camera = engine::Camera::main())
        view.emplace(camera->projectionMatrix(kWidestAspect) * camera->viewMatrix());
    measureSpacing();
    for (auto& car : cars_) {
        const glm::vec3 was = car->transform().position();
        if (glm::distance(was, at) <= despawnDistance) continue;
        int lane = 0;
        float distance = 0.0f;
        // The upper bound lies inside despawnDistance (198 m for 220 m), so a car just moved isn't
        // at once far enough to be moved again. A car that finds no spot drives on where it is and
        // gets another try in the next round.
        if (!findSpot(at, spawnMinDistance, despawnDistance * 0.9f, view ? &*view : nullptr, lane, distance)) continue;
        car->place(lane, distance);
        // Frees the old place and takes the new one, so later cars in this round are measured
        // against where this one stands now.
        spacing_.remove(was);
        spacing_.add(car->transform().position());
    }
}

}  // namespace kits::traffic
