#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/RouteFollower.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <vector>

namespace game {

class BikeCamera;
class BikeControl;

// Rides the player bike by itself along the town's lanes through its waypoints, pressing only the
// riding camera's control entry points, as the on-screen pedals and handlebar do. It keeps to the
// right-hand lane, slows for corners, brakes for whatever stands in its way ahead (cars, anything
// solid) and stops at the last waypoint.
class BikeAutopilot : public engine::Behaviour {
public:
    engine::Ref<BikeCamera> bikeCamera;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    // In the speedometer's units (BikeControl.speed).
    float cruiseSpeed = 50.0f;
    // Empty: the town's "World/Roads".
    engine::Ref<kits::traffic::RoadNetwork> network;
    // Height of the ray ahead over the road.
    float rayHeight = 0.6f;
    int layerMask = engine::Physics::kDefaultRaycastLayers;

    bool arrived() const;
    // Metres along the planned route to the last waypoint.
    float distanceToGoal() const;
    void setWaypoints(std::vector<engine::Ref<engine::Transform>> points);
    // The planned way, lane points in riding order; empty before planning or when unreachable.
    const std::vector<glm::vec3>& route() const { return follower_.route(); }

    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(BikeAutopilot, (engine::Behaviour),
                         (bikeCamera, waypoints, cruiseSpeed, network, rayHeight, layerMask), (), ())

private:
    bool plan();
    void tune(const BikeControl& bike);
    float obstacleAhead(float lookAhead) const;
    float carCrossingAhead() const;
    bool isObstacle(const engine::GameObject& other) const;
    void backOffWhenDeadlocked(kits::traffic::RouteCommand& command, float speed, float obstacle);
    bool carComingAlongTheLane() const;
    bool anyMovingCarNear(glm::vec3 at, const std::function<bool(const engine::GameObject&, float)>& test) const;
    void giveWayPullingOut(kits::traffic::RouteCommand& command, float speed);
    bool facingAwayFromTheRoute() const;
    bool carComingAtTheTurn() const;
    void giveWayTurningRound(kits::traffic::RouteCommand& command, float speed);
    void standUpWhenKnockedOver(const BikeControl& bike);
    void release();

    kits::traffic::RouteFollower follower_;
    std::vector<std::string> groundTags_;
    bool planned_ = false;
    float waitedNoseToNose_ = 0.0f;  // seconds stopped right behind something
    float backingOff_ = 0.0f;        // seconds of backing off still to go
    glm::vec3 backedFrom_{0.0f};
    bool pullingOut_ = false;  // set off beside the lanes: it joins the first one yet
    bool turningRound_ = false;  // set off across the road to turn round
    float lyingOver_ = 0.0f;  // seconds knocked over without being thrown
};

}  // namespace game
