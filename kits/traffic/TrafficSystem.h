#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/traffic/CarSpacing.h"
#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/VehicleKind.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <random>
#include <vector>

namespace engine {
class Frustum;
}

namespace kits::traffic {

class TrafficCar;
class TrafficLight;
class Walker;

// The root of the town's traffic (the scene's "vehicleTrafficSystem"): it fills the network's
// lanes with cars, puts lights at the junctions marked for them and walkers on the walks. Cars,
// lights and walkers are its children, so deactivating this object switches all traffic off. Cars that end up far from the
// player (the object tagged "Player") come back on a lane nearer to him, where the main camera
// does not see them appear.
class TrafficSystem : public engine::Behaviour {
public:
    engine::Ref<RoadNetwork> network;
    // Cars per kilometre of lane, up to maxCars.
    float density = 8.0f;
    int maxCars = 30;
    // Shares of vans and buses among the cars.
    float vanShare = 0.2f;
    float busShare = 0.1f;
    float despawnDistance = 220.0f;
    float spawnMinDistance = 90.0f;
    // The least distance between two cars placed on the lanes.
    float spawnSpacing = 14.0f;
    float greenSeconds = 10.0f;
    float amberSeconds = 3.0f;
    // Walkers per kilometre of walk, up to maxWalkers. They draw their places, looks and paces from
    // a generator of their own seeded with walkerSeed, so how many walk never changes the cars.
    float walkerDensity = 40.0f;
    int maxWalkers = 24;
    int walkerSeed = 1;

    // A car of `kind` at rest `distance` metres along `lane`.
    engine::Ref<TrafficCar> spawnCar(VehicleKind kind, int lane, float distance);
    const RoadNetwork* roadNetwork() const { return network.get(); }
    // The lights of a junction; empty where there are none.
    engine::Ref<TrafficLight> lightAt(int junction) const;
    const std::vector<engine::Ref<TrafficCar>>& cars() const { return cars_; }
    // A walker of look `look` `distance` metres along `walk`, heading for its end when `forward`.
    engine::Ref<Walker> spawnWalker(int walk, float distance, bool forward, int look = 0);
    const std::vector<engine::Ref<Walker>>& walkers() const { return walkers_; }
    // The object tagged "Player", looked up when the traffic starts and once a second after.
    const engine::Ref<engine::GameObject>& player() const { return player_; }

    void start() override;
    void fixedUpdate() override;

    BOOST_DESCRIBE_CLASS(TrafficSystem, (engine::Behaviour),
                         (network, density, maxCars, vanShare, busShare, despawnDistance, spawnMinDistance,
                          spawnSpacing, greenSeconds, amberSeconds, walkerDensity, maxWalkers, walkerSeed),
                         (), ())

private:
    void buildLights();
    void fillLanes();
    void fillWalks();
    VehicleKind randomKind() const;
    // A random point of the lanes (chosen by length) at least `spawnSpacing` from every car,
    // between `minFromPlayer` and `maxFromPlayer` from the player and outside `view` when there is
    // one; false when none is found in a few tries.
    bool findSpot(glm::vec3 player, float minFromPlayer, float maxFromPlayer, const engine::Frustum* view, int& lane,
                  float& distance) const;
    void respawnFarCars();
    // Sorts the cars as they stand now, for findSpot.
    void measureSpacing();

    std::vector<engine::Ref<TrafficCar>> cars_;
    std::vector<engine::Ref<TrafficLight>> lights_;
    std::vector<engine::Ref<Walker>> walkers_;
    engine::Ref<engine::GameObject> player_;
    float respawnClock_ = 0.0f;
    CarSpacing spacing_;
};

}  // namespace kits::traffic
