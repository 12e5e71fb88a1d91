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

// The other fields of a shape this collider gave are always the defaults.
bool MeshCollider::hasShape(const ColliderShape& built) const {
    return built.kind == ColliderShape::Kind::Mesh && built.convex == convex && built.vertices == &vertices &&
           built.triangles == &triangles && built.vertexCount == vertices.size() &&
           built.triangleIndexCount == triangles.size();
}

}  // namespace engine
