#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;

// A vertex already placed in the world, with its material and vertex colour multiplied in.
struct BatchVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Meshes placed in the world for the renderer's batches, kept from frame to frame while the mesh,
// its version, its place and its colour stay the same: most of the town stands still.
class PlacedMeshCache {
public:
    // Who draws: a renderer and the material slot (or -1 for its shadow).
    struct Key {
        const void* owner = nullptr;
        int slot = 0;
        bool operator==(const Key&) const = default;
    };

    // The vertices of `mesh` placed by `model` as the mesh shader places them, tinted `color`;
    // with `positionsOnly` the normals, uvs and colours are left at zero (shadows).
    const std::vector<BatchVertex>& placed(Key key, const std::shared_ptr<Mesh>& mesh, const glm::mat4& model, glm::vec4 color,
                                           bool positionsOnly = false);
    // Ends the frame's asks; every so many frames, forgets what was not drawn since the last time.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

    static void place(const Mesh& mesh, const glm::mat4& model, glm::vec4 color, bool positionsOnly, std::vector<BatchVertex>& out);

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        unsigned version = 0;
        glm::mat4 model{0.0f};
        glm::vec4 color{0.0f};
        bool positionsOnly = false;
        std::uint64_t usedIn = 0;
        std::vector<BatchVertex> vertices;
    };

    Entry& find(Key key);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    // The order of the last frame's asks: a frame mostly asks in the same order as the one
    // before, so the next ask is tried there before the map.
    std::vector<std::pair<Key, Entry*>> lastOrder_, order_;
    std::size_t cursor_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace engine
