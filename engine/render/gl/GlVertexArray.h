#pragma once
#include <cstddef>

namespace engine {

// A vertex array with its vertex buffer and, where asked, its index buffer, all of floats read
// from one vertex struct: made once by a pass, deleted with it while its context is current.
class GlVertexArray {
public:
    GlVertexArray() = default;
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    // Makes the array and its buffers for vertices `stride` bytes apart and leaves them bound,
    // ready for `floatAttribute`.
    void create(std::size_t stride, bool indexed);
    bool created() const { return vertexArray_ != 0; }
    // Attribute `index` reads `size` floats at `offset` in each vertex.
    void floatAttribute(unsigned index, int size, std::size_t offset) const;
    // Binds the array and its vertex buffer (the index buffer is bound with the array).
    void bind() const;

private:
    unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int stride_ = 0;
};

}  // namespace engine
