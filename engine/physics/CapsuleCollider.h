#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along the object's axis `direction` (0 = x, 1 = y, 2 = z); `height`
// is end to end, caps included, and never less than the diameter.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& built) const override;

    BOOST_DESCRIBE_CLASS(CapsuleCollider, (Collider), (center, radius, height, direction), (), ())
};

}  // namespace engine
