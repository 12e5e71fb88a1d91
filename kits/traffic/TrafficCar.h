#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "kits/traffic/Lane.h"
#include "kits/traffic/VehicleKind.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace kits::traffic {

class RoadNetwork;
class TrafficSystem;

// A vehicle driving its lane at the lane's speed. A ray cast ahead along its route finds what is
// in front (another car, the player, anything solid but the road) and it slows so that it could
// stop `safeGap` short of it; it also stops at red lights. At a lane's end it takes one of the
// next lanes at random.
class TrafficCar : public engine::Behaviour {
public:
    VehicleKind kind = VehicleKind::Car;
    // The share of the lane's speed limit this driver keeps to.
    float speedFactor = 1.0f;
    float safeGap = 2.5f;
    float acceleration = 2.5f;
    float braking = 5.0f;
    // The sideways pull a driver takes a bend with, in m/s²: it sets how slowly he turns at a
    // junction or round at a dead end.
    float cornering = 3.0f;
    // Height of the ray above the road.
    float rayHeight = 0.6f;
    int layerMask = engine::Physics::kDefaultRaycastLayers;

    // Puts the car `distance` metres along `lane` of its traffic system's network, at rest.
    void place(int lane, float distance);
    float speed() const { return speed_; }
    int lane() const { return lane_; }
    // The car's position along its current route (the way onto its lane, then the lane).
    float distanceAlong() const { return along_; }

    void fixedUpdate() override;

    BOOST_DESCRIBE_CLASS(TrafficCar, (engine::Behaviour),
                         (kind, speedFactor, safeGap, acceleration, braking, cornering, rayHeight, layerMask), (), ())

private:
    const RoadNetwork* network() const;
    void chooseNext();
    // A point `d` metres along the route, running on across the junction onto the chosen next lane,
    // and back over the route before it for a negative `d`.
    glm::vec3 routePoint(float d) const;
    using Cast = bool (*)(glm::vec3, glm::vec3, float&, float, int, engine::QueryTriggerInteraction,
                          const engine::Physics::HitFilter&);
    // The distance to the nearest thing in the way within `lookAhead` of the car's front.
    float obstacleDistance(float lookAhead);
    float stillAhead(float front, float lookAhead);
    // Casts along the route from `from` for `reach` metres; the distance of the first hit.
    float castAlong(float from, float reach, Cast cast) const;
    float lightLimit() const;
    // The speed that lets the car slow to each bend ahead in time, at half its braking.
    float bendLimit() const;
    struct Bend {
        float at;     // distance along its route
        float speed;  // the most it is taken at
    };
    std::vector<Bend> bendsOf(const Lane& route, glm::vec3 comingFrom, float limit) const;
    float stoppingSpeed(float gap) const;
    void advance(float distance);
    void pose();

    engine::Ref<TrafficSystem> system_;
    // The current lane, led in by the way across the junction before it.
    Lane route_;
    float routeLength_ = 0.0f;
    // The same for the chosen next lane, from where this route ends.
    Lane ahead_;
    std::vector<Bend> bends_;
    std::vector<Bend> aheadBends_;
    // The route before this one, which the car's rear may still be on.
    Lane behind_;
    float behindLength_ = 0.0f;
    int lane_ = -1;
    int next_ = -1;
    float along_ = 0.0f;
    float speed_ = 0.0f;
    // The first still obstacle on the route, as a distance along it, and the still version it
    // was found at.
    float stillAt_ = 0.0f;
    unsigned stillSeen_ = 0;
    bool stillKnown_ = false;
    bool reportedSpeed_ = false;
    // Counts the times the route was laid afresh (a new lane, a placing).
    unsigned routeChanges_ = 0;
    // What the last pose was worked out from, and the transform's version it left: a car
    // standing still is not posed again, so the physics has nothing of it to re-read.
    bool posed_ = false;
    float posedAlong_ = 0.0f;
    float posedHalf_ = 0.0f;
    unsigned posedRoute_ = 0;
    unsigned posedVersion_ = 0;
};

}  // namespace kits::traffic
