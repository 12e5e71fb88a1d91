#include "engine/physics/MeshCollider.h"

namespace engine {

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.convex = convex;
    s.vertices = &vertices;
    s.triangles = &triangles;
    s.vertexCount = vertices.size();
    s.triangleIndexCount = triangles.size();
    return s;
}

}  // namespace engine
