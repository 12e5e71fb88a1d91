#include "engine/render/MeshFilter.h"

#include "engine/render/ProceduralMesh.h"

#include <map>
#include <tuple>

namespace engine {
namespace {

// Shared primitives by shape, size and segments; a mesh lives while a filter holds it.
using PrimitiveKey = std::tuple<MeshShape, float, float, float, int>;

std::shared_ptr<Mesh> makePrimitive(MeshShape shape, glm::vec3 size, int segments) {
    switch (shape) {
        case MeshShape::Box: return ProceduralMesh::box(size);
        case MeshShape::Plane: return ProceduralMesh::plane({size.x, size.z});
        case MeshShape::Sphere: return ProceduralMesh::sphere(size, segments);
        case MeshShape::Cylinder: return ProceduralMesh::cylinder(size, segments);
        case MeshShape::Cone: return ProceduralMesh::cone(size, segments);
        case MeshShape::Capsule: return ProceduralMesh::capsule(size, segments);
        default: return nullptr;
    }
}

std::shared_ptr<Mesh> sharedPrimitive(MeshShape shape, glm::vec3 size, int segments) {
    static std::map<PrimitiveKey, std::weak_ptr<Mesh>> cache;
    const PrimitiveKey key{shape, size.x, size.y, size.z, segments};
    if (auto existing = cache[key].lock()) return existing;
    auto made = makePrimitive(shape, size, segments);
    cache[key] = made;
    return made;
}

}  // namespace

bool MeshFilter::fieldsChanged() const {
    if (!builtOnce_ || shape != built_.shape) return true;
    if (shape == MeshShape::Strip) return width != built_.width || points != built_.points;
    return size != built_.size || segments != built_.segments;
}

void MeshFilter::rebuild() {
    const bool wasStrip = builtOnce_ && built_.shape == MeshShape::Strip && mesh_;
    builtOnce_ = true;
    built_ = {shape, size, segments, shape == MeshShape::Strip ? points : std::vector<glm::vec3>{}, width};
    if (shape == MeshShape::None) {
        mesh_.reset();
        return;
    }
    if (shape != MeshShape::Strip) {
        mesh_ = sharedPrimitive(shape, size, segments);
        return;
    }
    // A strip is this filter's own; one that changes again is rebuilt in place, so the renderer
    // rewrites its buffers instead of making new ones.
    if (wasStrip) mesh_->dynamic = true;
    else mesh_ = std::make_shared<Mesh>();
    ProceduralMesh::buildStrip(*mesh_, points, width);
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (custom_) return custom_;
    if (fieldsChanged()) rebuild();
    return mesh_;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> mesh) { custom_ = std::move(mesh); }

}  // namespace engine
