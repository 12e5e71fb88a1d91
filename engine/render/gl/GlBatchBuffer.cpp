#include "engine/render/gl/GlBatchBuffer.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

constexpr GLuint kFirstInstanceAttribute = 3;  // the model's four columns, then the colour

// Rewrites the store in place while it is large enough: a software renderer clears every fresh
// store first, and a GPU driver renames a buffer it is still reading.
void store(GLenum target, std::size_t& capacity, std::size_t bytes, const void* data) {
    if (bytes > capacity) {
        capacity = bytes + bytes / 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

void GlBatchBuffer::upload(const std::vector<BatchVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    if (vertices.empty() || indices.empty()) return;
    if (!array_.created()) {
        array_.create(sizeof(BatchVertex), true);
        array_.floatAttribute(0, 3, offsetof(BatchVertex, position));
        array_.floatAttribute(1, 3, offsetof(BatchVertex, normal));
        array_.floatAttribute(2, 2, offsetof(BatchVertex, uv));
        array_.floatAttribute(kColorAttribute, 4, offsetof(BatchVertex, color));
    } else {
        array_.bind();
    }
    store(GL_ARRAY_BUFFER, vertexBytes_, vertices.size() * sizeof(BatchVertex), vertices.data());
    store(GL_ELEMENT_ARRAY_BUFFER, indexBytes_, indices.size() * sizeof(std::uint32_t), indices.data());
}

void GlBatchBuffer::bind() const {
    array_.bind();
    for (GLuint column = 0; column < 4; ++column) {
        float identity[4] = {0, 0, 0, 0};
        identity[column] = 1.0f;
        glVertexAttrib4fv(kFirstInstanceAttribute + column, identity);
    }
    glVertexAttrib4f(kFirstInstanceAttribute + 4, 1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace engine
