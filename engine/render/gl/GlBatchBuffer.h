#pragma once
#include "engine/render/PlacedMeshCache.h"
#include "engine/render/gl/GlVertexArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The frame's meshes as one vertex and one index list, placed in the world on the CPU, so that
// every run of surfaces of one look is a single draw of a single instance. A software renderer
// runs its whole vertex pipeline once per instance, which cost far more than the vertices did.
// The instance attributes stay off: the shaders read the identity model and white set beside.
class GlBatchBuffer {
public:
    static constexpr unsigned kColorAttribute = 8;

    // Writes this frame's lists.
    void upload(const std::vector<BatchVertex>& vertices, const std::vector<std::uint32_t>& indices);
    // Binds the vertex array and sets the constant instance attributes the batch relies on.
    void bind() const;

private:
    GlVertexArray array_;
    std::size_t vertexBytes_ = 0, indexBytes_ = 0;
};

}  // namespace engine
