/*
 * Streams per-instance vec4s to the GPU and exposes them as instanced vertex attributes. bind()
 * reads the buffer that upload() makes on its first non-empty call, so a frame uploads before it
 * binds.
 */
#include "engine/render/gl/GlInstanceBuffer.h"

#include "engine/render/gl/GlContext.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

GlInstanceBuffer::~GlInstanceBuffer() {
    if (!GlContext::current()) return;
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlInstanceBuffer::upload(const std::vector<glm::vec4>& data) {
    if (data.empty()) return;
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = data.size() * sizeof(glm::vec4);
    // Half as much again is reserved, so a slowly growing scene does not change the store's size
    // each frame: 1000 bytes reserve 1500.
    if (bytes > capacity_) capacity_ = bytes + bytes / 2;
    // A new store each frame: the last frame may still be reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

void GlInstanceBuffer::bind(int first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = kVec4sPerInstance * static_cast<GLsizei>(sizeof(glm::vec4));
    for (int k = 0; k < kVec4sPerInstance; ++k) {
        const auto index = static_cast<GLuint>(kFirstAttribute + k);
        // Counted in vec4s: first = 2 and k = 1 give 2 * 5 + 1 = 11, which is byte 176.
        const auto vec4s = static_cast<std::uintptr_t>(first) * kVec4sPerInstance + static_cast<std::uintptr_t>(k);
        const auto offset = vec4s * sizeof(glm::vec4);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(index, 1);
    }
}

}  // namespace engine
