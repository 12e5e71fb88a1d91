#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& built) const override;

    BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (center, radius), (), ())
};

}  // namespace engine
