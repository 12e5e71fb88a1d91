#include "engine/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

// The other fields of a shape this collider gave are always the defaults.
bool CapsuleCollider::hasShape(const ColliderShape& built) const {
    return built.kind == ColliderShape::Kind::Capsule && built.center == center && built.radius == radius &&
           built.height == height && built.direction == direction;
}

}  // namespace engine
