#include "engine/render/MeshFilter.h"

#include "engine/render/ProceduralMesh.h"

#include <glm/common.hpp>

#include <algorithm>
#include <map>
#include <tuple>

namespace engine {
namespace {

// Shared primitives by shape, size and segments; a mesh lives while a filter holds it.
using PrimitiveKey = std::tuple<MeshShape, float, float, float, int>;
constexpr std::size_t kCachePurgeSize = 512;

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

constexpr int kFewestCoarseSegments = 6;
constexpr float kSmallestScaledSide = 1e-4f;

bool round(MeshShape s) {
    return s == MeshShape::Sphere || s == MeshShape::Cylinder || s == MeshShape::Cone || s == MeshShape::Capsule;
}

std::shared_ptr<Mesh> sharedPrimitive(MeshShape shape, glm::vec3 size, int segments) {
    static std::map<PrimitiveKey, std::weak_ptr<Mesh>> cache;
    const PrimitiveKey key{shape, size.x, size.y, size.z, segments};
    if (auto existing = cache[key].lock()) return existing;
    // Sizes animated from code leave a trail of meshes nobody holds any more.
    if (cache.size() > kCachePurgeSize) std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    auto made = makePrimitive(shape, size, segments);
    cache[key] = made;
    return made;
}

// Shapes whose vertices are the unit shape's times the size (the capsule's caps stay round, so
// it is not one of them); a side of zero would leave the normals without a direction.
bool scalesAsAWhole(MeshShape s, glm::vec3 size) {
    if (s != MeshShape::Box && s != MeshShape::Plane && s != MeshShape::Sphere && s != MeshShape::Cylinder &&
        s != MeshShape::Cone)
        return false;
    const glm::vec3 a = glm::abs(size);
    return a.x >= kSmallestScaledSide && (s == MeshShape::Plane || a.y >= kSmallestScaledSide) && a.z >= kSmallestScaledSide;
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
    for (auto& m : coarser_) m.reset();
    for (auto& m : unit_) m.reset();
    unitScale_ = glm::vec3(1.0f);
    if (shape == MeshShape::None) {
        mesh_.reset();
        return;
    }
    if (shape != MeshShape::Strip) {
        const int full = std::clamp(segments, ProceduralMesh::kMinSegments, ProceduralMesh::kMaxSegments);
        mesh_ = sharedPrimitive(shape, size, full);
        const bool unit = scalesAsAWhole(shape, size);
        if (unit) {
            // A plane has no height: its unit mesh keeps y as it is.
            unitScale_ = glm::abs(size);
            if (shape == MeshShape::Plane) unitScale_.y = 1.0f;
            unit_[0] = sharedPrimitive(shape, glm::vec3(1.0f), full);
        }
        if (!round(shape)) return;
        for (int level = 1; level <= kCoarsestDetail; ++level) {
            const int fewer = std::min(full, std::max(full >> level, kFewestCoarseSegments));
            coarser_[level - 1] = sharedPrimitive(shape, size, fewer);
            if (unit) unit_[level] = sharedPrimitive(shape, glm::vec3(1.0f), fewer);
        }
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

const std::shared_ptr<Mesh>& MeshFilter::meshAtDetail(int level) {
    const auto& full = mesh();
    if (custom_ || level <= 0) return full;
    const auto& coarse = coarser_[std::min(level, kCoarsestDetail) - 1];
    return coarse ? coarse : full;
}

const std::shared_ptr<Mesh>& MeshFilter::drawnAsBuilt(int level) const {
    if (custom_) return custom_;
    if (!unit_[0]) {
        if (level <= 0) return mesh_;
        const auto& coarse = coarser_[std::min(level, kCoarsestDetail) - 1];
        return coarse ? coarse : mesh_;
    }
    // Shapes without coarser versions (boxes, planes) stay at level 0.
    for (int l = std::min(level, kCoarsestDetail); l > 0; --l)
        if (unit_[l]) return unit_[l];
    return unit_[0];
}

const std::shared_ptr<Mesh>& MeshFilter::drawnMeshAtDetail(int level) {
    mesh();
    return drawnAsBuilt(level);
}

glm::vec3 MeshFilter::drawnScale() {
    mesh();
    return custom_ || !unit_[0] ? glm::vec3(1.0f) : unitScale_;
}

MeshFilter::Drawn MeshFilter::drawn() {
    Drawn d{};
    d.scale = drawnScale();
    for (int level = 0; level <= kCoarsestDetail; ++level) d.levels[level] = &drawnAsBuilt(level);
    return d;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> mesh) { custom_ = std::move(mesh); }

}  // namespace engine
