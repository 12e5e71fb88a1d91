#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in the object's space (scaled with the object).
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& built) const override;

    BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (center, size), (), ())
};

}  // namespace engine
