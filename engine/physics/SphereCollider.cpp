#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

// The other fields of a shape this collider gave are always the defaults.
bool SphereCollider::hasShape(const ColliderShape& built) const {
    return built.kind == ColliderShape::Kind::Sphere && built.center == center && built.radius == radius;
}

}  // namespace engine
