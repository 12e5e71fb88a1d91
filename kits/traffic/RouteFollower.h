#pragma once
#include <glm/vec3.hpp>

#include <vector>

namespace kits::traffic {

// One step's controls for a rider: the pedals and the handlebar, in the ranges of the on-screen
// controls.
struct RouteCommand {
    float forward = 0.0f;  // 0..1
    float back = 0.0f;     // 0..1, the brake pedal
    float steer = 0.0f;    // -1 (left) .. 1 (right)
    // Held at rest so the bike does not roll (or back up) once stopped.
    bool handBrake = false;
};

// Rides a polyline: pure-pursuit steering towards a point ahead that moves further out with speed,
// a speed that drops before sharp corners, before the end and for an obstacle ahead, and a stop at
// the end. Speeds in metres per second; no engine objects, so the decisions can be checked alone.
class RouteFollower {
public:
    float cruiseSpeed = 18.5f;
    // Front to back axle, and the handlebar's reach: full steer turns the front wheel by
    // maxSteerAngle degrees up to steerFadeSpeed, and by less above (angle × fade / speed).
    float wheelBase = 1.4f;
    float maxSteerAngle = 30.0f;
    float steerFadeSpeed = 30.0f / 2.7f;
    // Look-ahead = lookAheadBase + lookAheadTime × speed, clamped to [lookAheadMin, lookAheadMax].
    float lookAheadBase = 3.0f;
    float lookAheadTime = 0.45f;
    float lookAheadMin = 3.0f;
    float lookAheadMax = 14.0f;
    // The sideways pull taken in corners, and the deceleration planned for.
    float cornerAcceleration = 3.0f;
    float braking = 4.0f;
    // Stopping short of an obstacle by this much.
    float stopGap = 5.0f;
    // The end counts as reached this near.
    float arriveRadius = 3.0f;
    // Pedal per m/s of speed error.
    float throttleGain = 0.25f;
    float brakeGain = 0.3f;
    // Faster than the target by this much before the brake pedal is pressed (slower corrections
    // are left to the engine braking of a released throttle).
    float brakeMargin = 1.5f;
    // Below this the brake pedal gives way to the hand brake: a bike at rest with the brake pedal
    // held would select reverse.
    float creepSpeed = 1.5f;

    void setRoute(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& route() const { return points_; }
    RouteCommand update(glm::vec3 position, glm::vec3 forward, float speed, float obstacleDistance);
    // Along the route from the rider's place on it to the end.
    float remainingDistance() const;
    bool arrived() const { return arrived_; }
    // The route point `distance` metres beyond the rider's place on it (clamped to the end).
    glm::vec3 pointAhead(float distance) const;
    // The speed aimed at in the last update.
    float targetSpeed() const { return target_; }

private:
    glm::vec3 pointAt(float along) const;
    void track(glm::vec3 position);
    float cornerLimit(float speed) const;
    float steering(glm::vec3 position, glm::vec3 forward, float speed) const;

    std::vector<glm::vec3> points_;
    // Distance along the route at each point.
    std::vector<float> along_;
    float progress_ = 0.0f;
    float target_ = 0.0f;
    bool arrived_ = false;
};

}  // namespace kits::traffic
