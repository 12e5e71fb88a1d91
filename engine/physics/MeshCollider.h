#pragma once
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// Triangles in the object's space: three indices into `vertices` per triangle. A convex collider
// is the hull of the vertices (triangles not needed); otherwise it is a static triangle mesh for
// roads and terrain. A mesh collider on a rigid body is always taken as its hull. The lists are read
// when the shape is built: after changing their contents (same counts), disable and enable the
// collider.
class MeshCollider : public Collider {
public:
    bool convex = false;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    ColliderShape shape() const override;
    bool hasShape(const ColliderShape& built) const override;

    BOOST_DESCRIBE_CLASS(MeshCollider, (Collider), (convex, vertices, triangles), (), ())
};

}  // namespace engine
