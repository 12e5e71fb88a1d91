#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

// The other fields of a shape this collider gave are always the defaults.
bool BoxCollider::hasShape(const ColliderShape& built) const {
    return built.kind == ColliderShape::Kind::Box && built.center == center && built.size == size;
}

}  // namespace engine
