/*
 * Keeps transformed copies of meshes between frames and rebuilds a copy when one of its inputs
 * differs. Each ask goes through find(), which tries the previous frame's order before hashing,
 * then placed() compares the stored inputs and calls place() on a mismatch. endFrame() must close
 * each frame: it turns the recorded order into the next frame's guess and sometimes sweeps idle
 * entries.
 */
#include "engine/render/PlacedMeshCache.h"

#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <functional>

namespace engine {
namespace {

constexpr std::uint64_t kSweepEvery = 600;  // frames

// Compares ownership, not addresses, so a new mesh allocated where a dead one lay does not match
// the old entry.
bool sameMesh(const std::weak_ptr<Mesh>& a, const std::shared_ptr<Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

std::size_t PlacedMeshCache::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.owner) ^ (std::hash<int>()(k.slot) * 0x9e3779b97f4a7c15ull);
}

// Normals turn with the model divided by the squared scale of each axis: the inverse transpose
// for any rotation and scale.
void PlacedMeshCache::place(const Mesh& mesh, const glm::mat4& model, glm::vec4 color, bool positionsOnly,
                            std::vector<BatchVertex>& out) {
    const glm::mat3 turn(model);
    const glm::vec3 offset(model[3]);
    if (positionsOnly) {
        for (const MeshVertex& v : mesh.vertices) out.push_back({turn * v.position + offset, glm::vec3(0.0f), glm::vec2(0.0f), glm::vec4(0.0f)});
        return;
    }
    // With x scaled by 2, scale2.x is 4, so a normal's x becomes 2 / 4 = 0.5, the inverse scale.
    // The floor prevents division by zero on a flattened axis.
    const glm::vec3 scale2 =
        glm::max(glm::vec3(glm::dot(turn[0], turn[0]), glm::dot(turn[1], turn[1]), glm::dot(turn[2], turn[2])), glm::vec3(1e-12f));
    const bool colored = mesh.hasColors();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        const glm::vec4 tint = colored ? color * rgba(mesh.colors[i]) : color;
        out.push_back({turn * v.position + offset, glm::normalize(turn * (v.normal / scale2)), v.uv, tint});
    }
}

PlacedMeshCache::Entry& PlacedMeshCache::find(Key key) {
    // Entry pointers survive rehashing, since unordered_map moves no elements. The cursor advances
    // even on a miss, so one replaced ask leaves the later ones aligned.
    Entry* e = cursor_ < lastOrder_.size() && lastOrder_[cursor_].first == key ? lastOrder_[cursor_].second : &entries_[key];
    ++cursor_;
    order_.emplace_back(key, e);
    return *e;
}

const std::vector<BatchVertex>& PlacedMeshCache::placed(Key key, const std::shared_ptr<Mesh>& mesh, const glm::mat4& model,
                                                        glm::vec4 color, bool positionsOnly) {
    Entry& e = find(key);
    e.usedIn = frame_;
    if (sameMesh(e.mesh, mesh) && e.version == mesh->version() && e.model == model && e.color == color &&
        e.positionsOnly == positionsOnly)
        return e.vertices;
    e.mesh = mesh;
    e.version = mesh->version();
    e.model = model;
    e.color = color;
    e.positionsOnly = positionsOnly;
    e.vertices.clear();
    place(*mesh, model, color, positionsOnly, e.vertices);
    return e.vertices;
}

void PlacedMeshCache::endFrame() {
    std::swap(lastOrder_, order_);
    order_.clear();
    cursor_ = 0;
    if (++frame_ % kSweepEvery != 0) return;
    // At frame 1200 this drops entries last used before frame 600.
    const std::uint64_t since = frame_ - kSweepEvery;
    std::erase_if(entries_, [since](const auto& entry) { return entry.second.usedIn < since; });
    // What the last frame asked for was used just now and stays; the order still holds.
}

}  // namespace engine
