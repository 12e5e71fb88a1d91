#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;

struct GlMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned colorBuffer = 0;  // made when the mesh first brings vertex colours
    int indexCount = 0;
    int vertexCount = 0;
};

// The GPU copies of meshes: made on first use, rewritten when the mesh's version moves on, and
// dropped once the mesh is gone. Static meshes are uploaded once.
class GlMeshCache {
public:
    // Vertex attribute of the per-vertex colour; a mesh without colours leaves it off, so it
    // reads the constant white the scene pass sets.
    static constexpr unsigned kColorAttribute = 8;

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for a mesh without triangles.
    const GlMesh* get(const std::shared_ptr<Mesh>& mesh);
    // Frees the buffers of meshes nobody holds any more.
    void collect();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        GlMesh gl;
        std::weak_ptr<Mesh> source;
        unsigned version = ~0u;
        std::size_t vertexBytes = 0;
        std::size_t indexBytes = 0;
        std::size_t colorBytes = 0;
    };

    static void upload(Entry& e, const Mesh& mesh);
    static void uploadColors(Entry& e, const Mesh& mesh);
    static void release(Entry& e);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
