#pragma once
#include "engine/core/Ref.h"
#include "kits/traffic/VehicleKind.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kits::traffic {

class TrafficCar;

// Makes a traffic vehicle from primitives: a root tagged "Car" with a kinematic body, a box
// collider around the body and the TrafficCar driver, and a painted body, cabin and wheels.
class VehicleBuilder {
public:
    // Traffic vehicles have a layer of their own, so a ray can be made to see them and nothing else
    // (the rider's overtake rays), or to look past them (the riding camera's line of sight).
    static constexpr int kLayer = 10;
    static engine::Ref<TrafficCar> build(VehicleKind kind, int paint, engine::Transform* parent);
    static int paintCount();
};

}  // namespace kits::traffic
